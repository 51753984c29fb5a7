#pragma once
// A whole session in a child process that a test holds at a named step of
// its file writes (ORV_PAUSE_AT, in a build with fault injection) while it
// plays another program changing the board, and then lets go.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/ScriptedConsole.h"

namespace orv::test {

class PausedRun {
 public:
  using Script = std::function<void(ScriptedConsole&)>;
  using Environment = std::vector<std::pair<std::string, std::string>>;
  using Program = std::function<int()>;

  // Starts the session on the board with the script; pauseAt empty: no pause.
  PausedRun(const std::filesystem::path& board, const Script& script, const std::string& pauseAt,
            const Environment& environment = {});
  // Any program of the child's (orv-maint's entry, say), its result the exit code.
  PausedRun(const Program& program, const std::string& pauseAt, const Environment& environment = {});
  PausedRun(const PausedRun&) = delete;
  PausedRun& operator=(const PausedRun&) = delete;
  ~PausedRun();

  // The step the child holds at; empty when it ended without reaching one.
  std::string WaitForPause();
  // Lets the child go on (harmless when it already has).
  void Resume();
  // The child's wait status.
  int Wait();
  // Sends the child the signal (harmless when it has ended).
  void Signal(int signal) const;

 private:
  void Start(const Program& program, const std::string& pauseAt, const Environment& environment);

  pid_t child_ = -1;
  int socket_ = -1;
  int status_ = 0;
};

}  // namespace orv::test
