#pragma once
// The program's state for the whole run, in three parts a command can tell
// apart: the services (terminal, configuration, settings, error boxes,
// help), the board (its files, their counts and CONFIG.BBS, owned by
// BoardFiles) and the viewer's state (the record shown and its copies).
// Every command works on it; it knows no command.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ProgramVersion.h"
#include "session/BoardFiles.h"
#include "session/Services.h"
#include "session/ViewerState.h"

namespace orv {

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
