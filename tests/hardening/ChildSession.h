#pragma once
// A whole session of the program as its entry point runs it (ORV.INI, then
// RunOrvane) on a test board, driven by a script, in a child process: a
// crash or a hang ends the child alone, and the child may run with writes
// failing or as an ordinary user.
#include <sys/resource.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/ScriptedConsole.h"
#include "support/TestBoard.h"

namespace orv::test::damaged {

// A script under construction, with what its checks missed.
struct Script {
  TestBoard& board;
  ScriptedConsole console;
  std::vector<std::string> misses;
};
using Step = std::function<void(Script&)>;

// How a session runs.
struct Conditions {
  std::optional<rlim_t> fileSizeLimit = {};  // writes beyond this many bytes of any file fail
  bool ordinaryUser = false;                 // not as root, who may open any file
  std::vector<gid_t> groups = {};            // the ordinary user's groups besides its own
};

// What a session left behind.
struct Seen {
  bool ran = false;  // false: the conditions cannot be had here
  int exitCode = -1;
  std::string errors;  // stderr
  bool left = false;   // the terminal was given back
  bool scriptDone = false;
  std::string misses;  // what the script's checks missed, a crash, a hang
};

Seen RunInChild(const std::vector<Step>& steps, const Conditions& conditions, TestBoard& board);

// Gives the board directory and its entries to the ordinary user a session
// runs as (when the tests run as root); what the damage took stays taken.
void HandOverToOrdinaryUser(const TestBoard& board);

}  // namespace orv::test::damaged
