#pragma once
// The record viewer: one turn reads a key, runs its command, then reads the
// current record again from the files and shows it. While it waits for the
// key, the live view shows what another program changed meanwhile.
#include <cstdint>
#include <functional>
#include <map>
#include <type_traits>

#include "help/HelpTopics.h"
#include "session/CommandResult.h"
#include "session/Session.h"

namespace orv {

// Every command the viewer binds: the session, and what the viewer does
// after it.
using Command = std::function<CommandResult(Session&)>;

// What a command needs of the board's files.
enum class FilesNeeded {
  // The viewer's files: the command reads and writes the shown user's
  // records through them, and the viewer goes on with them.
  Viewer,
  // The files lent for a pass of the command's own (BoardFiles::Lend):
  // counted before it, opened again with every check after it.
  Lent,
  // Lent with USERS.BBS and LASTREAD.BBS closed during the command, for one
  // that leases them (it must hold the only open of each): a pass that
  // replaces them, add user's appends.
  LentClosed,
};

struct Binding {
  template <class F>
    requires std::is_invocable_r_v<CommandResult, F, Session&>
  // Not explicit: a plain command in the key map binds with the viewer's files.
  Binding(F f, FilesNeeded needs = FilesNeeded::Viewer) : command(std::move(f)), files(needs) {}

  Command command;
  FilesNeeded files;
  // The command writes to the board: in read-only mode it says so instead.
  bool writes = false;
  // What the key does, as docs/orv.1 tells it, and the help page that names
  // the key.
  const char* description = "";
  HelpTopic help = HelpTopic::Viewer;
};

struct DispatchTable {
  std::map<std::uint8_t, Binding> extended;  // by scan code, character 0
  std::map<std::uint8_t, Binding> ordinary;  // by character
};

// The viewer's key map.
const DispatchTable& ViewerCommands();

// Runs turns until the Esc key (character 27 with scan code 1).
void RunViewer(Session& s);

}  // namespace orv
