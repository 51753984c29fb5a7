#pragma once
// USERS.BBS and LASTREAD.BBS are replaced together: record n of the one
// belongs to record n of the other. Each new file is written beside its
// target under a name of its own, and a marker in the board directory says,
// from before the first rename until after the last, that a replacement is
// under way, so that start-up can complete one that was cut off.
#include <array>
#include <cstddef>

#include "data/CompanionRecords.h"
#include "data/UserRecord.h"
#include "session/OwnFileNames.h"

namespace orv {

struct PairFile {
  const char* target;     // the board's file
  const char* temporary;  // its new version until the rename
  // Steps of the replacement, for the crash tests (FaultPoint).
  const char* writtenStep;   // the temporary file is complete on the disk
  const char* replacedStep;  // it has been put in place of the target
  const char* restoredStep;  // the old file has been put back (the pass gave up)
  std::size_t recordSize;    // its records' size, which its fingerprint's digest goes by
};

inline constexpr PairFile kUsersFile{"USERS.BBS", kNewUsersFile, "users-orv-written", "users-bbs-replaced",
                                     "users-bbs-restored", UserRecord::kSize};
inline constexpr PairFile kLastReadFile{"LASTREAD.BBS", kNewLastReadFile, "lastread-orv-written",
                                        "lastread-bbs-replaced", "lastread-bbs-restored", LastReadRecord::kSize};
inline constexpr std::array<PairFile, 2> kPairFiles{kUsersFile, kLastReadFile};

// The marker: a line for each target being replaced, its name and the inode
// of the file that must end up under it.
inline constexpr const char* kReplacementMarker = "USERS.RPL";
// More steps: the old files checked before the marker, the marker written,
// the marker rewritten to put the old files back.
inline constexpr const char* kCheckedStep = "replacement-checked";
inline constexpr const char* kMarkedStep = "replacement-marked";
inline constexpr const char* kCancelledStep = "replacement-cancelled";
// The pass has let go of the board's files (PassLeases).
inline constexpr const char* kReleasedStep = "leases-released";

}  // namespace orv
