#pragma once
// USERS.BBS and LASTREAD.BBS are replaced together: record n of the one
// belongs to record n of the other. Each new file is written beside its
// target under a name of its own, and a marker in the board directory says,
// from before the first rename until after the last, that a replacement is
// under way, so that start-up can complete one that was cut off.
#include <array>

#include "session/OwnFileNames.h"

namespace orv {

struct PairFile {
  const char* target;     // the board's file
  const char* temporary;  // its new version until the rename
  // Steps of the replacement, for the crash tests (FaultPoint).
  const char* writtenStep;   // the temporary file is complete on the disk
  const char* replacedStep;  // it has been renamed over the target
};

inline constexpr PairFile kUsersFile{"USERS.BBS", kNewUsersFile, "users-orv-written", "users-bbs-replaced"};
inline constexpr PairFile kLastReadFile{"LASTREAD.BBS", kNewLastReadFile, "lastread-orv-written",
                                        "lastread-bbs-replaced"};
inline constexpr std::array<PairFile, 2> kPairFiles{kUsersFile, kLastReadFile};

// The marker: a few lines naming the targets being replaced.
inline constexpr const char* kReplacementMarker = "USERS.RPL";
inline constexpr const char* kMarkedStep = "replacement-marked";

}  // namespace orv
