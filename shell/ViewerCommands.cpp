// The viewer's key map: every key the viewer knows, bound to its command.
#include "maintenance/Pack.h"
#include "maintenance/Sort.h"
#include "maintenance/Validation.h"
#include "maintenance/WholeFileChanges.h"
#include "reports/ProfileDump.h"
#include "reports/QuestionnaireWindow.h"
#include "reports/TopTen.h"
#include "reports/UserListReport.h"
#include "reports/UserStatistics.h"
#include "screens/AddUser.h"
#include "screens/AttributesEditor.h"
#include "screens/FlagsEditor.h"
#include "screens/LastReadInfo.h"
#include "screens/ProgramInfo.h"
#include "screens/RecordEditor.h"
#include "screens/UserParametersWindow.h"
#include "screens/SystemInfo.h"
#include "search/FindUser.h"
#include "search/SearchStep.h"
#include "search/UserPickList.h"
#include "shell/CommandShell.h"
#include "shell/RecordCommands.h"
#include "shell/Viewer.h"
#include "tui/Keyboard.h"

#include <stdexcept>

namespace orv {

namespace {

CommandResult PreviousRecord(Session& s) {
  const int shown = s.viewer.currentRecordNumber;
  return CommandResult::ShowRecord(shown == 0 ? s.board.LastRecordNumber() : shown - 1);
}
CommandResult NextRecord(Session& s) {
  const int shown = s.viewer.currentRecordNumber;
  return CommandResult::ShowRecord(shown == s.board.LastRecordNumber() ? 0 : shown + 1);
}
CommandResult FirstRecord(Session&) { return CommandResult::ShowRecord(0); }
CommandResult LastRecord(Session& s) { return CommandResult::ShowRecord(s.board.LastRecordNumber()); }
CommandResult TenRecordsOn(Session& s) {
  const int shown = s.viewer.currentRecordNumber;
  return CommandResult::ShowRecord(shown + 10 <= s.board.LastRecordNumber() ? shown + 10 : s.board.LastRecordNumber());
}
CommandResult TenRecordsBack(Session& s) {
  const int shown = s.viewer.currentRecordNumber;
  return CommandResult::ShowRecord(shown - 10 >= 0 ? shown - 10 : 0);
}

template <std::uint8_t bit>
CommandResult Toggle(Session& s) {
  return ToggleAttribute(s, bit);
}

// The digit typed in the viewer becomes the first key of the goto field.
CommandResult StuffDigitAndGoto(Session& s) {
  s.ui.keyboard.StuffKey(s.viewer.commandKey.ch);
  return GotoRecord(s);
}

using Bindings = std::initializer_list<std::pair<const std::uint8_t, Binding>>;

// A key bound twice is a mistake in this table, not a choice.
std::map<std::uint8_t, Binding> KeyMap(Bindings bindings) {
  std::map<std::uint8_t, Binding> map;
  for (const auto& binding : bindings) {
    if (!map.insert(binding).second) throw std::logic_error("viewer key bound twice");
  }
  return map;
}

// Find user, with Alt-V in its found-users lists validating the users listed.
CommandResult FindUserToValidate(Session& s) { return FindUser(s, ValidateListedUsers); }

CommandResult ShowViewerHelp(Session& s) {
  s.Help("001");
  return CommandResult::SameRecord();
}

// A command with a pass of its own over the board's files.
Binding Lent(Command command) { return Binding(std::move(command), FilesNeeded::Lent); }
Binding LentClosed(Command command) { return Binding(std::move(command), FilesNeeded::LentClosed); }
// A command that writes to the board (or a file beside it).
Binding Writes(Binding binding) {
  binding.writes = true;
  return binding;
}

DispatchTable BuildTable() {
  DispatchTable t;
  t.extended = KeyMap({
      {scan::kLeft, PreviousRecord},  {scan::kUp, PreviousRecord},  {scan::kRight, NextRecord},
      {scan::kDown, NextRecord},      {scan::kHome, FirstRecord},   {scan::kEnd, LastRecord},
      {scan::kPgDn, TenRecordsOn},    {scan::kPgUp, TenRecordsBack},
      {scan::kF1, ShowViewerHelp},
      {scan::kF2, Writes(EditShownRecord)},
      {scan::kF3, Writes(EditAttributes)},
      {scan::kF4, Writes(EditFlags)},
      {scan::kF5, Lent(FindUserToValidate)},
      {scan::kShiftF5, Lent(ShowNextMatch)},
      {scan::kCtrlF5, Lent(ShowPreviousMatch)},
      {scan::kF6, Lent(ShowUserStatistics)},
      {scan::kF7, Writes(LentClosed(PackUsers))},
      {scan::kF8, Writes(Lent(AddUser))},
      {scan::kF9, Lent(UserListReport)},
      {scan::kF10, Lent(ShowTopTen)},
      {scan::AltLetter('U'), Writes(UpgradeUser)},
      {scan::kCtrlPadMinus, Writes(LevelDown)},
      {scan::kCtrlPadPlus, Writes(LevelUp)},
      {scan::AltLetter('J'), Lent(CommandShell)},
      {scan::AltLetter('D'), Writes(Toggle<attrib::kDeleted>)},
      {scan::AltLetter('S'), Writes(Toggle<attrib::kScreenClear>)},
      {scan::AltLetter('M'), Writes(Toggle<attrib::kMore>)},
      {scan::AltLetter('A'), Writes(Toggle<attrib::kAnsi>)},
      {scan::AltLetter('N'), Writes(Toggle<attrib::kNoKill>)},
      {scan::AltLetter('I'), Writes(Toggle<attrib::kIgnoreDownloadHours>)},
      {scan::AltLetter('E'), Writes(Toggle<attrib::kAnsiEditor>)},
      {scan::AltLetter('V'), Writes(ValidateShownUser)},
      {scan::kAltF1, Writes(EditSystemInfo)},
      {scan::kAltF2, ShowLastReadInfo},
      {scan::kAltF3, Writes(EditShownUserParameters)},
      {scan::kAltF4, Writes(LentClosed(SortUsers))},
      {scan::kAltF5, ShowQuestionnaire},
      {scan::kAltF6, Writes(Lent(InsertTransferTotals))},
      {scan::kAltF7, Writes(Lent(GlobalFlagSet))},
      {scan::kAltF8, Writes(ResetTodayLimits)},
      {scan::kAltF9, Writes(DumpUserProfile)},
  });
  t.ordinary = KeyMap({
      {13, ShowProgramInfo},
      {'L', Lent(PickUserFromList)},
      {'l', Lent(PickUserFromList)},
  });
  for (char digit = '0'; digit <= '9'; ++digit) {
    t.ordinary.insert_or_assign(static_cast<std::uint8_t>(digit), Binding(StuffDigitAndGoto));
  }
  return t;
}

}  // namespace

const DispatchTable& ViewerCommands() {
  static const DispatchTable table = BuildTable();
  return table;
}

}  // namespace orv
