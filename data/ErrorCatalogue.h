#pragma once
// The catalogue of the numbered errors: their numbers, which are the exit
// codes of the fatal ones, and their texts, shown in the error box and
// written to stderr by every program that ends with one.
#include <filesystem>
#include <string>
#include <vector>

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

// A message for stderr with "the current directory" of the catalogue's texts
// naming the board's directory instead, for a program given one (orv-export
// DIR, orv-maint --board DIR); unchanged for ".".
std::string InBoardDirectory(std::string message, const std::filesystem::path& board);

}  // namespace orv
