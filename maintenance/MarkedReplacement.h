#pragma once
// The part of a replacement of USERS.BBS and LASTREAD.BBS that must survive a
// stop at any instant: the marker, the renames, and what start-up does with
// what a stop left behind. The pass and start-up put the files in place with
// the same code.
#include <filesystem>
#include <string>
#include <vector>

#include "maintenance/PairFiles.h"

namespace orv {

// Writes the marker naming the targets: whole, flushed to the disk, its name
// in the directory on the disk. The temporary files must be complete on the
// disk before. A failure ends the program with the run-time report, before
// anything is renamed.
void MarkReplacement(const std::filesystem::path& board, const std::vector<PairFile>& files);

bool ReplacementMarked(const std::filesystem::path& board);

// Renames each temporary file of the marked replacement that is still there
// over its target, flushes the directory, then removes the marker. Returns
// the targets the marker names. A failed rename ends the program with the
// run-time report and leaves the marker, so that the next start tries again.
std::vector<std::string> CompleteMarkedReplacement(const std::filesystem::path& board);

}  // namespace orv
