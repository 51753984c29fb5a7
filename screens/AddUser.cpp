#include "screens/AddUser.h"

#include <random>

#include "data/UserFigures.h"
#include "platform/ProgramEnd.h"
#include "session/AdditionMarker.h"
#include "session/OwnFileNames.h"
#include "screens/RecordEditor.h"
#include "screens/RecordFormTexts.h"
#include "screens/RecordScreen.h"
#include "tui/Dialogs.h"
#include "tui/Keyboard.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

constexpr int kRandomPasswordLength = 8;

// Every text empty (the characters behind the lengths stay), every number,
// the attributes and the flags 0; the last-read pointers all 0. Extra stays.
void ClearUserRecord(UserRecord& user, LastReadRecord& lastRead) {
  for (auto set : {&UserRecord::SetName, &UserRecord::SetCity, &UserRecord::SetPassword, &UserRecord::SetDataPhone,
                   &UserRecord::SetHomePhone, &UserRecord::SetLastTime, &UserRecord::SetLastDate}) {
    (user.*set)("");
  }
  user.SetAttrib(0);
  for (int bank = 0; bank < 4; ++bank) user.SetFlag(bank, 0);
  for (auto set : {&UserRecord::SetCredit, &UserRecord::SetPending, &UserRecord::SetTimesPosted,
                   &UserRecord::SetHighMsgRead, &UserRecord::SetSecLvl, &UserRecord::SetTimes, &UserRecord::SetUps,
                   &UserRecord::SetDowns, &UserRecord::SetUpK, &UserRecord::SetDownK, &UserRecord::SetScreenLength}) {
    (user.*set)(0);
  }
  user.SetTodayK(0);
  user.SetElapsed(0);
  lastRead.bytes().fill(0);
}

void SetNewUserDefaults(Session& s) {
  UserRecord& u = s.viewer.user;
  u.SetName("Name");
  u.SetCity("City, State");
  u.SetPassword(NewUserPassword(s.settings));
  u.SetLastTime("00:01");
  u.SetLastDate(TodayDateText(s.ui.console.Now()));
  u.SetScreenLength(24);
}

// Whether USERS.BBS, as it is now, has room for one more user; says so when
// not. The board may have added users since the files were counted, and the
// new user goes behind them.
bool RoomForAnotherUser(Session& s) {
  if (!s.board.CountRecordsForCommand()) return false;
  if (s.board.LastRecordNumber() + 1 < kMaxRecords) return true;
  ShowMessage(s.ui, "USERS.BBS already holds " + LongToStr(kMaxRecords) + " users, the most this program handles.");
  return false;
}

}  // namespace

namespace {

// The file's size, when it opens.
std::optional<std::uint64_t> SizeOf(RecordFile& file) {
  std::uint64_t size = 0;
  if (!file.IsOpen() || !file.TrySize(size)) return std::nullopt;
  return size;
}

// Whether LASTREAD.BBS ends in the marked record just past its marked size
// while USERS.BBS is still as large as marked: the first append done, the
// second not.
bool HalfAdded(Session& s, const AdditionMarker& marker, RecordFile& lastRead) {
  RecordFile users;
  users.Open(s.board.File("USERS.BBS"), UserRecord::kSize, FileAccess::ReadOnly);
  lastRead.Open(s.board.File("LASTREAD.BBS"), LastReadRecord::kSize, FileAccess::ReadOnly);
  if (SizeOf(users) != marker.usersSize || SizeOf(lastRead) != *marker.lastReadSize + LastReadRecord::kSize) {
    return false;
  }
  LastReadRecord last;
  const int record = static_cast<int>(*marker.lastReadSize / LastReadRecord::kSize);
  return *marker.lastReadSize % LastReadRecord::kSize == 0 && lastRead.TryReadAt(record, last.bytes()) &&
         last.bytes() == marker.lastRead.bytes();
}

}  // namespace

void CutBackStoppedAddition(Session& s) {
  const FoundMarker found = FindAdditionMarker(s.board.Directory());
  if (!found.present) return;
  if (!found.marker) {
    RemoveAdditionMarker(s.board.Directory());
    s.Say(std::string(kAdditionMarker) + ", left by a stopped add user, was not whole: nothing was cut back");
    return;
  }
  const AdditionMarker& marker = *found.marker;
  RecordFile lastRead;
  if (marker.lastReadSize && HalfAdded(s, marker, lastRead)) {
    // Opened for writing only for the cut: an open for writing would break
    // another program's lease on the file at every start.
    RecordFile cut;
    const bool opened = cut.Open(lastRead.path(), LastReadRecord::kSize, FileAccess::ReadWrite);
    if (opened && cut.Identity() != lastRead.Identity()) return;  // replaced meanwhile: not the file checked
    if (!opened || !cut.TryTruncate(*marker.lastReadSize)) RaiseRuntimeError(ioerr::kWriteFailed, "LASTREAD.BBS write");
    s.Say("Removed LASTREAD.BBS record #" + LongToStr(static_cast<long>(*marker.lastReadSize / LastReadRecord::kSize)) +
          ", left by a stopped add user");
  }
  RemoveAdditionMarker(s.board.Directory());
}

std::string NewUserPassword(const Settings& settings) {
  if (!settings.newUserPassword.empty()) return settings.newUserPassword;
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
  std::string password;
  for (int i = 0; i < kRandomPasswordLength; ++i) password += kChars[pick(source)];
  return PasswordCasing(password);
}

CommandResult AddUser(Session& s) {
  Tui& ui = s.ui;
  ui.screen.HideCursor();
  // Counted again after the confirmation, which waits for the sysop.
  if (RoomForAnotherUser(s) && Confirm(ui) && RoomForAnotherUser(s)) {
    s.board.ReadUser(s.board.LastRecordNumber(), s.viewer.user);
    // LASTREAD.BBS grows by a copy of its last record; the new user's own
    // pointers (all 0) are written when the editor saves.
    if (s.board.ExtendedLastRead()) s.board.ReadLastRead(s.board.LastReadLastRecordNumber(), s.viewer.lastRead);
    const LastReadRecord lastReadCopy = s.viewer.lastRead;
    ClearUserRecord(s.viewer.user, s.viewer.lastRead);
    SetNewUserDefaults(s);
    const std::optional<int> appended = s.board.AppendUserRecordsOrRuntimeError(s.viewer.user, lastReadCopy);
    if (!appended) return CommandResult::SameRecord();
    // The new user is the viewer's at once: the editor edits the shown user.
    const int added = *appended;
    s.viewer.currentRecordNumber = added;
    SoundEffect(ui.console, SoundKind::Beep);
    // The editor draws only the fields it edits: the rest of the screen
    // (attributes, flags, day count, ratio) is the new record's too. This
    // also makes ColValue the current attribute.
    ShowRecordValues(s);
    EditShownRecord(s);
    return CommandResult::ShowRecord(added);
  }
  return CommandResult::SameRecord();
}

}  // namespace orv
