#pragma once
// What the running process knows about itself and its user: the command
// interpreter to offer, and how much memory the process occupies.
#include <cstdint>
#include <optional>
#include <string>

namespace orv {

// The user's shell: $SHELL when it is set and not empty, else /bin/sh.
std::string UserShell();

// The resident size of this process in bytes; none when the system does not
// tell.
std::optional<std::uint64_t> ResidentMemoryBytes();

}  // namespace orv
