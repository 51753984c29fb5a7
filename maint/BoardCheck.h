#pragma once
// orv-maint check: the whole board read and every problem named, with the
// files it concerns, writing nothing. What start-up would do with a stopped
// replacement's files, and what a posting would refuse in the message base,
// come from those parts' own code.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ProgramFiles.h"

namespace orv {

struct BoardProblem {
  std::string file;     // the file or files, as the board directory names them
  std::string problem;  // what is wrong, in a few words
  std::string detail;   // the counts or sizes, or what start-up would do
  bool operator==(const BoardProblem&) const = default;
};

// The problems of the board in `board`, with ORV.CFG found in `places`. A
// file the program cannot run without (CONFIG.BBS, USERS.BBS, LASTREAD.BBS
// with the extended last-read option, SYSINFO.BBS, ORV.CFG) that cannot be
// opened ends the check as it ends orv: ProgramEnd with its error number.
std::vector<BoardProblem> CheckBoard(const std::filesystem::path& board, const ProgramFilePlaces& places);

// One problem a line, "FILE: problem (detail)".
std::string ProblemLines(const std::vector<BoardProblem>& problems);
// A JSON array of objects {"file", "problem", "detail"}, one a line.
std::string ProblemsJson(const std::vector<BoardProblem>& problems);

}  // namespace orv
