#pragma once
// orv-maint run in-process on a test board, its output and exit code kept.
#include <sstream>
#include <string>
#include <vector>

#include "maint/MaintProgram.h"
#include "support/TestBoard.h"

namespace orv::test {

struct MaintRun {
  int code;
  std::string out, err;
};

// `--board DIR` and the arguments; ORV.CFG and ORV.INI come from the board's directory.
inline MaintRun RunMaintOn(const TestBoard& board, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"--board", board.dir().string()});
  std::ostringstream out, err;
  const int code = RunMaint(arguments, board.dir(), out, err);
  return {code, out.str(), err.str()};
}

}  // namespace orv::test
