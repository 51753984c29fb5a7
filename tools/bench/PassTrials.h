#pragma once
// Another program's changes during pack and sort on a board: a caller
// appended to both files, a user edited in place, USERS.BBS replaced by
// rename, each at every step of the pass's writes (held there, in a build
// with fault injection) and at random moments; the outcomes counted: the
// change kept in the old files (the pass refused or gave up) or in the new
// ones, the change lost, the files mixed.
#include <filesystem>

namespace orv::bench {

void PassTrials(const std::filesystem::path& board, int randomTrials);

// The same changes made after a pass was stopped — SIGKILL, SIGTERM or
// SIGHUP at each step from its marker on, and SIGKILL at random moments —
// and before the next start settles what it left (start-up's own code); the
// outcomes counted as above, and the pairs start-up keeps for the sysop
// (out of step).
void StoppedPassTrials(const std::filesystem::path& board, int randomTrials);

// The same changes beside the global flag set, an in-place pass (held where
// a block has its lease and where it is written, and at random moments):
// whether the board's change is in USERS.BBS afterwards, and how often the
// pass stopped because USERS.BBS was replaced under it.
void InPlaceTrials(const std::filesystem::path& board, int randomTrials);

}  // namespace orv::bench
