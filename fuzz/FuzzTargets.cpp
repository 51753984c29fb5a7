/*
 * Ties each target's name to its function in one constant table, which is handed out whole or
 * searched by name. The span and pointers returned refer to that table and stay valid for the
 * whole process.
 */
#include "fuzz/FuzzTargets.h"

#include <algorithm>
#include <array>

namespace orv::fuzz {

namespace {

// A target can be found by name only once it has an entry here; the array's size follows from the
// list.
constexpr std::array kTargets{
    FuzzTarget{"users-bbs", FuzzUsersBbs},
    FuzzTarget{"lastread-bbs", FuzzLastReadBbs},
    FuzzTarget{"sysinfo-bbs", FuzzSysInfoBbs},
    FuzzTarget{"config-bbs", FuzzConfigBbs},
    FuzzTarget{"orv-cfg", FuzzProgramConfig},
    FuzzTarget{"orv-ini", FuzzSettings},
    FuzzTarget{"orv-setup-set", FuzzSetupSet},
    FuzzTarget{"help-file", FuzzHelpFile},
    FuzzTarget{"help-source", FuzzHelpSource},
    FuzzTarget{"key-decoder", FuzzKeyDecoder},
    FuzzTarget{"key-decoder-pieces", FuzzKeyDecoderPieces},
    FuzzTarget{"answers-file", FuzzAnswersFile},
    FuzzTarget{"message-base", FuzzMessageBase},
    FuzzTarget{"start-up-files", FuzzStartUpFiles},
    FuzzTarget{"orv-maint-arguments", FuzzMaintArguments},
    FuzzTarget{"orv-maint-check", FuzzMaintCheck},
    FuzzTarget{"orv-maint-passes", FuzzMaintPasses},
};

}  // namespace

std::span<const FuzzTarget> FuzzTargets() { return kTargets; }

const FuzzTarget* FindFuzzTarget(std::string_view name) {
  // Compares the characters, not the pointers, and needs an exact match including case.
  const auto it = std::find_if(kTargets.begin(), kTargets.end(), [&](const FuzzTarget& t) { return t.name == name; });
  return it == kTargets.end() ? nullptr : &*it;
}

}  // namespace orv::fuzz
