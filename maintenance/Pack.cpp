#include "maintenance/Pack.h"

#include <optional>

#include "maintenance/PackPass.h"
#include "maintenance/RemovalPreviewWindows.h"
#include "maintenance/UndoLastPass.h"
#include "replacement/UserFileReplacement.h"
#include "session/MenuCommand.h"
#include "tui/Dialogs.h"
#include "tui/LineEditor.h"
#include "tui/ScopedWindow.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// What the level and days fields hold when they open.
constexpr const char* kFieldStart = "0";

// The window that asks for the level or the number of days.
struct LimitInput {
  int row, column, width;
  const char* prompt;
  int fieldColumn;
  long below;  // the first number refused
  bool help;   // F1 shows the help
};
// The level field takes 0 to 65535 and the days field 0 to 32767, since below itself is refused.
constexpr LimitInput kLevelInput{12, 26, 28, "Input userlevel:", 20, 65536, true};
constexpr LimitInput kDaysInput{13, 24, 33, "Input number of days:", 25, 32768, false};

// The field's number when the input takes it.
std::optional<long> LimitOf(const std::string& field, const LimitInput& input) {
  long value = 0;
  if (TryStrToLong(field, value) && value < input.below) return value;
  return std::nullopt;
}

// The number typed, until it is one below input.below; none for Esc.
// `follow` sees the field after every key that changed it.
std::optional<long> EditLimit(Session& s, const LimitInput& input, const TextFollower& follow) {
  Tui& ui = s.ui;
  ui.screen.ShowCursor();
  const auto window = ScopedWindow::Padded(ui.windows, BoxSpec{.row = input.row,
                                                              .column = input.column,
                                                              .height = 5,
                                                              .width = input.width,
                                                              .textAttr = s.Col(Colour::DialogText),
                                                              .frameAttr = s.Col(Colour::WindowFrame),
                                                              .frameStyle = kDoubleTopFrame,
                                                              .shadowAttr = s.Col(Colour::Shadow)});
  ui.windows.WriteInWindow(2, 3, input.prompt);
  std::string field = kFieldStart;
  for (;;) {
    const EditResult edit = EditLine(ui, field, 2, input.fieldColumn, 5, 1, false, allowed::Digits(),
                                     input.help ? terminators::EnterEscF1() : terminators::EnterEsc(), {},
                                     CursorReach::PastTheText, follow);
    if (edit.terminator == scan::kF1) {
      ui.screen.HideCursor();
      s.Help(HelpTopic::Pack);
      ui.keyboard.FlushKeyboard();
      ui.screen.ShowCursor();
      continue;
    }
    if (edit.terminator == 27) break;
    if (const std::optional<long> value = LimitOf(field, input)) {
      ui.screen.HideCursor();
      return value;
    }
  }
  ui.screen.HideCursor();
  return std::nullopt;
}

// The users as they are when the item is chosen, read once: what is typed
// is counted from them.
UserTally TallyNow(Session& s) { return UserTally(s.board.File("USERS.BBS"), s.ui.console.Now()); }

// The limit typed, with what it removes beside the field, and confirmed
// with that count; none for Esc or No.
std::optional<long> AskLimit(Session& s, const LimitInput& input, PackItem item) {
  const UserTally tally = TallyNow(s);
  std::optional<long> limit;
  {
    RemovalPreviewWindows preview(s, tally, item, LimitOf(kFieldStart, input));
    limit = EditLimit(s, input, [&](const std::string& field) { preview.Follow(LimitOf(field, input)); });
  }
  if (!limit || !Confirm(s.ui, ConfirmationLine(tally, item, *limit))) return std::nullopt;
  return limit;
}

// Marked users: the confirmation says how many go.
bool ConfirmMarked(Session& s) {
  return Confirm(s.ui, ConfirmationLine(TallyNow(s), PackItem::MarkedUsers, 0));
}

}  // namespace

CommandResult PackUsers(Session& s) {
  Tui& ui = s.ui;
  ui.screen.HideCursor();
  bool passRan = false;
  MenuCommand menu{.place = {7, 26, 9, 28, s.Col(Colour::Shadow)},
                   .title = "  Pack  ",
                   .items = {"Marked users          ", "Purge by user level   ", "Time since last logon ",
                             std::string(24, '\xC4'), "Return to viewer      "},
                   .enabled = "11101",
                   .helpPage = HelpTopic::Pack,
                   .run = {}};
  std::string enabled;
  const int undoItem = AddUndoItem(s, menu, enabled);
  menu.run = [&](int item) {
    if (item == undoItem) {
      passRan = UndoLastPass(s) || passRan;
      return MenuStep::Again;
    }
    const auto removal = static_cast<PackItem>(item);
    std::optional<long> limit;
    switch (removal) {
      case PackItem::MarkedUsers:
        if (ConfirmMarked(s)) limit = 0;
        break;
      case PackItem::ByLevel: limit = AskLimit(s, kLevelInput, removal); break;
      case PackItem::ByDays: limit = AskLimit(s, kDaysInput, removal); break;
    }
    if (limit && MayReplaceUserFiles(s)) {
      RunRemovalPass(s, removal, *limit);
      passRan = true;
    }
    return MenuStep::Again;
  };
  RunMenuCommand(s, menu);
  ui.screen.HideCursor();
  return passRan ? CommandResult::ShowRecord(0) : CommandResult::SameRecord();
}

}  // namespace orv
