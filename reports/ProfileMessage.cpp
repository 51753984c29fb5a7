/*
 * Sends the text of an existing dump file to the message base. PostProfileMessage asks for the
 * board number, opens the base and the dump, and hands Append one message made of the names, the
 * time and the dump's text. Esc at the board number ends it before anything is opened, and a file
 * that cannot be opened ends it with an error. Otherwise the files and the working window are
 * closed first and the outcome is shown afterwards.
 */
#include "reports/ProfileMessage.h"

#include <optional>

#include "data/UserFigures.h"
#include "data/hudson/HudsonBase.h"
#include "data/hudson/MessageBase.h"
#include "session/NumberField.h"
#include "tui/Dialogs.h"
#include "tui/LineEditor.h"
#include "tui/ScopedWindow.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// How long a board may keep MSGINFO.BBS locked before the posting gives up.
constexpr auto kLockWait = std::chrono::seconds(5);
constexpr const char* kSubject = "Your 'record' at this BBS...";
constexpr const char* kLockedText = "MSGINFO.BBS stays locked by another program: no message";
constexpr const char* kFullText = "The message base is full: no message will be generated";
constexpr const char* kUnlockableText = "MSGINFO.BBS cannot be locked: no message";
// The longest line a message box holds.
constexpr std::size_t kMessageMax = 74;

// The board number typed by the sysop; none after Esc. Only boards the
// message base counts (1 .. 200) are taken.
std::optional<int> AskBoardNumber(Session& s) {
  Tui& ui = s.ui;
  WindowStack& w = ui.windows;
  const BoxSpec box{.row = 8, .column = 22, .height = 5, .width = 36, .textAttr = s.Col(Colour::DialogText),
                    .frameAttr = s.Col(Colour::WindowFrame), .frameStyle = kDoubleFrame,
                    .shadowAttr = s.Col(Colour::Shadow), .shadowType = kLeftShadow};
  auto window = ScopedWindow::Padded(w, box);
  w.WriteInWindow(2, 3, "Please enter board-number:");
  ui.screen.ShowCursor();
  const std::optional<long> board = AskNumberInRange(
      s, {.row = 2, .column = 30, .width = 3, .lowest = hudson::kFirstBoard, .highest = hudson::kLastBoard,
          .outOfRange = ErrorNumber::BoardNumberOutOfRange});
  window.Close();
  if (!board) return std::nullopt;
  // The accepted range ends at 200, so the narrowing from long loses nothing.
  return static_cast<int>(*board);
}

ErrorNumber OpenError(hudson::BaseFile file) {
  switch (file) {
    case hudson::BaseFile::Index: return ErrorNumber::MsgIdxNotOpened;
    case hudson::BaseFile::Info: return ErrorNumber::MsgInfoNotOpened;
    case hudson::BaseFile::Header: return ErrorNumber::MsgHdrNotOpened;
    case hudson::BaseFile::ToIndex: return ErrorNumber::MsgToIdxNotOpened;
    // Text shares the return below, which also gives the function a value should the argument be
    // none of the enumerators.
    case hudson::BaseFile::Text: break;
  }
  return ErrorNumber::MsgTxtNotOpened;
}

std::string TimeText(const ClockReading& now) {
  // Both parts are filled to two digits, so five past nine gives 09:05.
  return PadLeft(LongToStr(now.hour), 2, '0') + ":" + PadLeft(LongToStr(now.minute), 2, '0');
}

// The dump's bytes without its last character, the end-of-file mark.
std::vector<std::uint8_t> MessageText(RecordFile& dump) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(dump.Size()));
  dump.ReadAt(0, bytes);
  // An empty dump has no mark to drop, and pop_back on an empty vector is undefined.
  if (!bytes.empty()) bytes.pop_back();
  return bytes;
}

}  // namespace

void PostProfileMessage(Session& s) {
  const int recordNumber = s.viewer.currentRecordNumber;
  const std::string name = s.viewer.user.Name();
  s.board.ReadConfig();
  const std::optional<int> board = AskBoardNumber(s);
  if (!board) return;
  ScopedWindow working = ShowWorking(s.ui);
  hudson::MessageBase base;
  RecordFile dump;
  std::optional<ErrorNumber> failed;
  // Open returns the file that could not be opened, or nothing on success. The dump is tried only
  // once the base is open, so a single error is reported.
  if (const auto missing = base.Open(s.board.Directory())) {
    failed = OpenError(*missing);
  } else if (!dump.Open(s.board.File((LongToStr(recordNumber) + ".ORV").c_str()), 1, FileAccess::ReadOnly)) {
    failed = ErrorNumber::DumpNotFound;
  }
  if (failed) {
    s.Error(*failed);
    // When only the dump is missing the base is already open, so this path has to close it too.
    base.Close();
    working.Close();
    return;
  }

  const ClockReading now = s.ui.console.Now();
  // The values are positional: board, time, date, user, sysop, subject, text. Time and date come
  // from one clock reading, so they agree even around midnight. MessageText reads the dump here,
  // which must therefore still be open.
  const hudson::NewMessage message{*board,   TimeText(now), TodayDateText(now), name, s.board.Config().SysopName(),
                                   kSubject, MessageText(dump)};
  const hudson::AppendResult result = base.Append(message, kLockWait);
  base.Close();
  dump.Close();
  working.Close();
  // Separate from the outcome of this posting: Append can also report an earlier message it
  // completed, and then two boxes appear, this one first.
  if (result.completed) {
    ShowMessage(s.ui, "Message #" + std::to_string(*result.completed) + " of a stopped posting completed");
  }
  switch (result.outcome) {
    case hudson::AppendResult::Posted: ShowMessage(s.ui, "Message written to \"" + name + "\""); break;
    case hudson::AppendResult::Locked: ShowMessage(s.ui, kLockedText); break;
    case hudson::AppendResult::Unlockable: ShowMessage(s.ui, kUnlockableText); break;
    // The damage text comes from the message base, so it is cut to what a box holds; substr takes
    // a shorter text whole.
    case hudson::AppendResult::Damaged: ShowMessage(s.ui, result.damage.substr(0, kMessageMax)); break;
    case hudson::AppendResult::Full: ShowMessage(s.ui, kFullText); break;
  }
}

}  // namespace orv
