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

// Wraps at the start: with 41 as the last record number, 5 leads to 4 and 0 leads to 41. Like the
// other movement commands it only returns the number; the dispatcher stores it as the current
// record, and the viewer's turn then reads and shows it.
CommandResult PreviousRecord(Session& s) {
  const int shown = s.viewer.currentRecordNumber;
  return CommandResult::ShowRecord(shown == 0 ? s.board.LastRecordNumber() : shown - 1);
}
// Wraps the other way: with 41 as the last record number, 41 leads to 0.
CommandResult NextRecord(Session& s) {
  const int shown = s.viewer.currentRecordNumber;
  return CommandResult::ShowRecord(shown == s.board.LastRecordNumber() ? 0 : shown + 1);
}
// Record numbers start at 0, so the session is not needed here; the parameter is there because
// every bound command has the same signature.
CommandResult FirstRecord(Session&) { return CommandResult::ShowRecord(0); }
CommandResult LastRecord(Session& s) { return CommandResult::ShowRecord(s.board.LastRecordNumber()); }
// Stops at the end instead of wrapping: with 25 as the last record number, 12 leads to 22, and 18
// leads to 25 because 28 would lie past it.
CommandResult TenRecordsOn(Session& s) {
  const int shown = s.viewer.currentRecordNumber;
  return CommandResult::ShowRecord(shown + 10 <= s.board.LastRecordNumber() ? shown + 10 : s.board.LastRecordNumber());
}
// Stops at the first record: 25 leads to 15, and 7 leads to 0, never to a negative number.
CommandResult TenRecordsBack(Session& s) {
  const int shown = s.viewer.currentRecordNumber;
  return CommandResult::ShowRecord(shown - 10 >= 0 ? shown - 10 : 0);
}

// The bit is a template argument, so each attribute key gets a function of its own that takes just
// the session, the only form a Binding accepts.
template <std::uint8_t bit>
CommandResult Toggle(Session& s) {
  return ToggleAttribute(s, bit);
}

// The digit typed in the viewer becomes the first key of the goto field.
CommandResult StuffDigitAndGoto(Session& s) {
  // The dispatcher has already taken the digit from the keyboard and kept it in commandKey. It has
  // to be put back before GotoRecord starts, or the number typed would lack its first digit.
  s.ui.keyboard.StuffKey(s.viewer.commandKey.ch);
  return GotoRecord(s);
}

// One line of the key map: the key, its command, what it does and the help
// page that names it.
struct KeyBinding {
  // A scan code in the extended table, a character in the ordinary one.
  std::uint8_t key;
  // A plain function converts to a Binding here, with the viewer's files and writes false; the
  // wrappers Lent, LentClosed and Writes change that.
  Binding binding;
  const char* description;
  HelpTopic help;
};
using Bindings = std::initializer_list<KeyBinding>;

// Works on a copy, since the lines of an initializer list are const. The help text and page
// written in the table line replace the defaults of the Binding.
std::pair<std::uint8_t, Binding> Entry(const KeyBinding& line) {
  Binding binding = line.binding;
  binding.description = line.description;
  binding.help = line.help;
  return {line.key, std::move(binding)};
}

// A key bound twice is a mistake in this table, not a choice.
std::map<std::uint8_t, Binding> KeyMap(Bindings bindings) {
  std::map<std::uint8_t, Binding> map;
  for (const KeyBinding& line : bindings) {
    // insert leaves an existing entry alone and reports false, so a duplicate cannot silently hide
    // a command. The exception comes when the table is built, at the first call of ViewerCommands,
    // and not when the key is pressed.
    if (!map.insert(Entry(line)).second) throw std::logic_error("viewer key bound twice");
  }
  return map;
}

// Find user, with Alt-V in its found-users lists validating the users listed.
CommandResult FindUserToValidate(Session& s) { return FindUser(s, ValidateListedUsers); }

// Help picks no other record, so the viewer stays on the shown one.
CommandResult ShowViewerHelp(Session& s) {
  s.Help(HelpTopic::Viewer);
  return CommandResult::SameRecord();
}

// A command with a pass of its own over the board's files.
Binding Lent(Command command) { return Binding(std::move(command), FilesNeeded::Lent); }
// For a command that needs USERS.BBS and LASTREAD.BBS closed while it runs; it must not count on
// the viewer's open files.
Binding LentClosed(Command command) { return Binding(std::move(command), FilesNeeded::LentClosed); }
// A command that writes to the board (or a file beside it).
Binding Writes(Binding binding) {
  // Takes a whole Binding, so it goes around a plain command or a lent one:
  // Writes(LentClosed(PackUsers)) keeps the way the files are lent and adds the flag. In read-only
  // mode the dispatcher tests the flag before it lends files or runs the command.
  binding.writes = true;
  return binding;
}

// Two maps are needed because a scan code and a character may have the same number. The dispatcher
// looks in the extended map by scan code when the character is 0, and otherwise in the ordinary
// map by character.
DispatchTable BuildTable() {
  DispatchTable t;
  // The wrappers decide how a command runs, so a new line needs the right ones: without Writes the
  // dispatcher lets it run in read-only mode, and without Lent or LentClosed it works on the
  // viewer's own open files. The order of the lines has no effect.
  t.extended = KeyMap({
      {scan::kLeft, PreviousRecord, "The previous record; from the first, the last", HelpTopic::Viewer},
      {scan::kUp, PreviousRecord, "The previous record; from the first, the last", HelpTopic::Viewer},
      {scan::kRight, NextRecord, "The next record; from the last, the first", HelpTopic::Viewer},
      {scan::kDown, NextRecord, "The next record; from the last, the first", HelpTopic::Viewer},
      {scan::kHome, FirstRecord, "The first record", HelpTopic::Viewer},
      {scan::kEnd, LastRecord, "The last record", HelpTopic::Viewer},
      {scan::kPgDn, TenRecordsOn, "Ten records on, at most to the last", HelpTopic::Viewer},
      {scan::kPgUp, TenRecordsBack, "Ten records back, at most to the first", HelpTopic::Viewer},
      {scan::kF1, ShowViewerHelp, "Help", HelpTopic::Viewer},
      {scan::kF2, Writes(EditShownRecord), "Edit the record", HelpTopic::Editor},
      {scan::kF3, Writes(EditAttributes), "Edit the attributes", HelpTopic::Attributes},
      {scan::kF4, Writes(EditFlags), "Edit the flags", HelpTopic::Flags},
      {scan::kF5, Lent(FindUserToValidate), "Find a user by name, city or other text", HelpTopic::Find},
      {scan::kShiftF5, Lent(ShowNextMatch), "The next user who matches the last search", HelpTopic::Find},
      {scan::kCtrlF5, Lent(ShowPreviousMatch), "The previous user who matches the last search", HelpTopic::Find},
      {scan::kF6, Lent(ShowUserStatistics), "User statistics", HelpTopic::Statistics},
      {scan::kF7, Writes(LentClosed(PackUsers)), "Pack the user file: remove deleted users", HelpTopic::Pack},
      {scan::kF8, Writes(LentClosed(AddUser)), "Add a user", HelpTopic::Viewer},
      {scan::kF9, Lent(UserListReport), "The user list report, to a file or the printer", HelpTopic::UserList},
      {scan::kF10, Lent(ShowTopTen), "Top-10 lists", HelpTopic::TopTen},
      {scan::AltLetter('U'), Writes(UpgradeUser), "Upgrade the user to the configured level", HelpTopic::Viewer},
      {scan::kCtrlPadMinus, Writes(LevelDown), "The security level one step down", HelpTopic::Viewer},
      {scan::kCtrlPadPlus, Writes(LevelUp), "The security level one step up", HelpTopic::Viewer},
      {scan::AltLetter('J'), Lent(CommandShell), "A shell; exit returns to the same screen", HelpTopic::Viewer},
      {scan::AltLetter('D'), Writes(Toggle<attrib::kDeleted>), "Switch the attribute Deleted", HelpTopic::Viewer},
      {scan::AltLetter('S'), Writes(Toggle<attrib::kScreenClear>), "Switch the attribute Screen Clear",
       HelpTopic::Viewer},
      {scan::AltLetter('M'), Writes(Toggle<attrib::kMore>), "Switch the attribute More?", HelpTopic::Viewer},
      {scan::AltLetter('A'), Writes(Toggle<attrib::kAnsi>), "Switch the attribute ANSI", HelpTopic::Viewer},
      {scan::AltLetter('N'), Writes(Toggle<attrib::kNoKill>), "Switch the attribute No-Kill", HelpTopic::Viewer},
      {scan::AltLetter('I'), Writes(Toggle<attrib::kIgnoreDownloadHours>),
       "Switch the attribute Ignore Download hours", HelpTopic::Viewer},
      {scan::AltLetter('E'), Writes(Toggle<attrib::kAnsiEditor>), "Switch the attribute ANSI Editor",
       HelpTopic::Viewer},
      {scan::AltLetter('V'), Writes(ValidateShownUser), "Validate the user with a preset", HelpTopic::Validate},
      {scan::kAltF1, Writes(EditSystemInfo), "Calls made to the system", HelpTopic::Calls},
      {scan::kAltF2, ShowLastReadInfo, "The user's last-read pointers", HelpTopic::LastRead},
      {scan::kAltF3, Writes(EditShownUserParameters), "Special user parameters", HelpTopic::SpecialParameters},
      {scan::kAltF4, Writes(LentClosed(SortUsers)), "Sort the user file", HelpTopic::Sort},
      {scan::kAltF5, ShowQuestionnaire, "The user's answers in the questionnaire file", HelpTopic::Viewer},
      {scan::kAltF6, Writes(LentClosed(InsertTransferTotals)),
       "Copy the transfer totals into the phone fields of every user", HelpTopic::Viewer},
      {scan::kAltF7, Writes(LentClosed(GlobalFlagSet)), "Set a flag for all users", HelpTopic::Viewer},
      {scan::kAltF8, Writes(ResetTodayLimits), "Reset today's limits of the user", HelpTopic::Viewer},
      {scan::kAltF9, Writes(DumpUserProfile), "Dump the user's profile to a file, and post it as a message",
       HelpTopic::Viewer},
  });
  // Characters are matched exactly, so a letter needs a line for each case. 13 is the carriage
  // return of the Enter key.
  t.ordinary = KeyMap({
      {13, ShowProgramInfo, "Program information", HelpTopic::Viewer},
      {'L', Lent(PickUserFromList), "The user pick list: all users in file order", HelpTopic::Viewer},
      {'l', Lent(PickUserFromList), "The user pick list: all users in file order", HelpTopic::Viewer},
  });
  // The digits are bound after the table, past its check for a key bound
  // twice: a digit in the ordinary table above would be replaced by the goto.
  for (char digit = '0'; digit <= '9'; ++digit) {
    // The key is the character code, 48 for '0' up to 57 for '9', and all ten share one command,
    // which learns from commandKey which digit was typed.
    auto [key, binding] = Entry({static_cast<std::uint8_t>(digit), StuffDigitAndGoto,
                                 "Go to a record: the digit is the first of its number", HelpTopic::Viewer});
    t.ordinary.insert_or_assign(key, std::move(binding));
  }
  return t;
}

}  // namespace

const DispatchTable& ViewerCommands() {
  // Built once, at the first call, and kept for the rest of the run. The dispatcher holds a
  // reference to a Binding inside it while the command runs, so the table must not be rebuilt or
  // changed afterwards.
  static const DispatchTable table = BuildTable();
  return table;
}

}  // namespace orv
