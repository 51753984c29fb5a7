/*
 * Carries out the record commands bound to keys in the viewer. Each takes the session, works on
 * the user held in s.viewer.user and returns a result telling the viewer which record to show
 * next. A change is made in that copy first and then written with WriteCurrentUser, since the
 * viewer reads the record again from the files after the command.
 */
#include "shell/RecordCommands.h"

#include "session/NumberField.h"
#include "tui/Dialogs.h"
#include "tui/ScopedWindow.h"

namespace orv {

namespace {
// LevelUp stops stepping here: 32699 becomes 32700, and 32700 or more stays as it is.
constexpr std::uint16_t kHighestStepLevel = 32700;
}  // namespace

CommandResult GotoRecord(Session& s) {
  Tui& ui = s.ui;
  WindowStack& w = ui.windows;
  ui.screen.ShowCursor();
  ScopedWindow window = ScopedWindow::Padded(
      w, BoxSpec{.row = 8, .column = 24, .height = 5, .width = 32, .textAttr = s.Col(Colour::DialogText),
                 .frameAttr = s.Col(Colour::WindowFrame), .frameStyle = kDoubleFrame,
                 .shadowAttr = s.Col(Colour::Shadow), .shadowType = kLeftShadow});
  w.WriteTitle(2, s.Col(Colour::WindowTitle), "  Goto userrecord  ");
  w.WriteInWindow(2, 3, "Input record number : ");
  // The range is 0 to the last record number, both included.
  const std::optional<long> n = AskNumberInRange(
      s, {.row = 2, .column = 25, .width = 4, .lowest = 0, .highest = s.board.LastRecordNumber(),
          .outOfRange = ErrorNumber::NotThatManyUsers});
  window.Close();
  // No number from the field means that the record shown stays.
  return n ? CommandResult::ShowRecord(static_cast<int>(*n)) : CommandResult::SameRecord();
}

CommandResult ToggleAttribute(Session& s, std::uint8_t bit) {
  const std::uint8_t a = s.viewer.user.Attrib();
  // Deleted and No-Kill exclude each other here: neither changes while the other is set.
  const bool locked = (bit == attrib::kDeleted && (a & attrib::kNoKill)) ||
                      (bit == attrib::kNoKill && (a & attrib::kDeleted));
  if (locked) {
    SoundEffect(s.ui.console, SoundKind::Beep);
    return CommandResult::SameRecord();
  }
  // Exclusive or flips the one bit and keeps the rest: 0x05 with bit 0x04 gives 0x01, and again
  // gives 0x05.
  s.viewer.user.SetAttrib(static_cast<std::uint8_t>(a ^ bit));
  s.WriteCurrentUser();
  return CommandResult::SameRecord();
}

CommandResult ResetTodayLimits(Session& s) {
  s.viewer.user.SetTodayK(0);
  s.viewer.user.SetElapsed(0);
  s.WriteCurrentUser();
  ShowMessage(s.ui, "Today's limits has been reset");
  return CommandResult::SameRecord();
}

CommandResult UpgradeUser(Session& s) {
  if (!Confirm(s.ui)) return CommandResult::SameRecord();
  s.viewer.user.SetSecLvl(s.config.UpgradeLevel());
  s.WriteCurrentUser();
  return CommandResult::SameRecord();
}

CommandResult LevelDown(Session& s) {
  // The level is unsigned, so a step down from 0 would wrap to 65535.
  if (s.viewer.user.SecLvl() > 0) s.viewer.user.SetSecLvl(static_cast<std::uint16_t>(s.viewer.user.SecLvl() - 1));
  s.WriteCurrentUser();
  return CommandResult::SameRecord();
}

CommandResult LevelUp(Session& s) {
  if (s.viewer.user.SecLvl() < kHighestStepLevel) s.viewer.user.SetSecLvl(static_cast<std::uint16_t>(s.viewer.user.SecLvl() + 1));
  s.WriteCurrentUser();
  return CommandResult::SameRecord();
}

}  // namespace orv
