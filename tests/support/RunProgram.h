#pragma once
// Runs the whole program in-process on a test board with a scripted console.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/ScriptedConsole.h"
#include "shell/Program.h"
#include "support/TestBoard.h"

namespace orv::test {

struct RunResult {
  int exitCode;
  std::string errors;
};

inline RunResult RunOn(TestBoard& board, ScriptedConsole& console, const Settings& settings = {}) {
  std::ostringstream errors;
  const int code = RunOrvane(console, settings, board.dir(), board.dir(), errors);
  return {code, errors.str()};
}

// Runs the whole script, which must end the program normally.
inline void RunToExit(TestBoard& board, ScriptedConsole& console) {
  const RunResult result = RunOn(board, console);
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_TRUE(console.scriptDone());
}

}  // namespace orv::test
