#pragma once
// The record viewer: one turn reads a key, runs its command, then reads the
// current record again from the files and shows it. While it waits for the
// key, the live view shows what another program changed meanwhile.
#include <cstdint>
#include <functional>
#include <map>

#include "session/Session.h"

namespace orv {

class LiveView;

using Command = std::function<void(Session&)>;

struct DispatchTable {
  std::map<std::uint8_t, Command> extended;  // by scan code, character 0
  std::map<std::uint8_t, Command> ordinary;  // by character
};

// The viewer's key map.
const DispatchTable& ViewerCommands();

// Runs turns until the Esc key (character 27 with scan code 1).
void RunViewer(Session& s);
// One turn; returns the key it read.
Key ViewerTurn(Session& s, LiveView& live);
Key DispatchCommand(Session& s, LiveView& live);

}  // namespace orv
