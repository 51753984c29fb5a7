#pragma once
// The numbered error box. A fatal error ends the program with its number as
// exit code (and its text on stderr once the terminal is restored).
#include <string>
#include <vector>

#include "data/ProgramConfig.h"
#include "tui/Tui.h"

namespace orv {

// The numbered messages of the error box; the numbers are the exit codes of
// the fatal ones and keep the gaps of the original catalogue.
enum class ErrorNumber : int {
  UsersNotFound = 1,
  UsersNotReopened = 2,
  UsersWriteFailed = 3,
  ListFileNotCreated = 4,
  LastReadNotFound = 7,
  LastReadWriteFailed = 8,
  BoardConfigNotFound = 9,
  SysInfoNotFound = 10,
  NoExtendedLastRead = 11,
  PrinterNotReady = 15,
  QuestionnaireNotFound = 17,
  UserNotInQuestionnaire = 18,
  DumpQuestionnaireNotFound = 21,
  DumpUserNotInQuestionnaire = 22,
  FileSizesDiffer = 25,
  TooManyRecords = 26,
  NotThatManyUsers = 27,
  NothingFound = 28,
  MatchLimitReached = 29,
  ProgramConfigNotFound = 30,
  MsgIdxNotOpened = 31,
  MsgInfoNotOpened = 32,
  MsgHdrNotOpened = 33,
  MsgToIdxNotOpened = 34,
  MsgTxtNotOpened = 35,
  DumpNotFound = 36,
  BoardNumberOutOfRange = 37,
  ShellNotStarted = 38,
};

// The lines of a message; an unknown number gives one empty line.
const std::vector<std::string>& ErrorText(ErrorNumber number);

// What a fatal error writes to stderr: "Error #N:" and the message on one
// line, then the system's reason, if any, on the next.
std::string FatalErrorMessage(ErrorNumber number, const std::string& reason = "");

// Opens the box (a padded window) with the lines and its titles, and reads
// no key; the caller closes it with ClosePaddedWindow. `whereTo` ends the
// bottom title "Press ◄─┘ ...".
void OpenErrorBox(Tui& ui, const ProgramConfig& config, ErrorNumber number, const std::vector<std::string>& lines,
                  const char* whereTo);

// Shows the box and waits for Enter or Esc, then returns to the caller.
void ShowError(Tui& ui, ProgramConfig& config, ErrorNumber number);
// The same with the lines given by the caller, for a message that names what
// it is about (the catalogue holds its fixed lines).
void ShowError(Tui& ui, ProgramConfig& config, ErrorNumber number, const std::vector<std::string>& lines);
// Shows the box, waits, clears the screen and ends the program with the
// number as exit code; `reason` (the system's words, if any) follows the
// message on stderr.
[[noreturn]] void ShowFatalError(Tui& ui, ProgramConfig& config, ErrorNumber number, const std::string& reason = "");

}  // namespace orv
