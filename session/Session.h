#pragma once
// The program's state for the whole run, in three parts a command can tell
// apart: the services (terminal, configuration, settings, error boxes,
// help), the board (its files, their counts and CONFIG.BBS, owned by
// BoardFiles) and the viewer's state (the record shown and its copies).
// Every command works on it; it knows no command.
#include <filesystem>
#include <string>
#include <string_view>

#include "session/BoardFiles.h"
#include "session/Services.h"
#include "session/ViewerState.h"

namespace orv {

inline constexpr const char* kProgramVersion = "1.30 ";

// The program's name and its version, as --version says them.
inline std::string VersionLine(std::string_view name) {
  std::string line = std::string(name) + ' ' + kProgramVersion;
  while (line.back() == ' ') line.pop_back();
  return line;
}

struct Session : Services {
  Session(Tui& tui, ProgramFilePlaces places, std::filesystem::path boardDir)
      : Services(tui, std::move(places)), board(*this, std::move(boardDir)) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  BoardFiles board;
  ViewerState viewer;

  // The current user (and last-read record) read from the files again.
  void ReadCurrentRecords();
  // The current user written back to USERS.BBS.
  void WriteCurrentUser();
};

}  // namespace orv
