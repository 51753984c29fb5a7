#pragma once
// The part of a replacement of USERS.BBS and LASTREAD.BBS that must survive a
// stop at any instant and another program's writes: the marker, the swaps
// of the new files into place, and what start-up does with what a stop left
// behind.
//
// Each new file is swapped with its target in one step (ExchangeFiles): the
// old file comes back under the temporary name, where the pass looks at it
// once more. When another program changed or replaced an old file meanwhile,
// the swaps are undone and the old files stay; otherwise the old files are
// removed. The marker names, for each target, the inode of the file that
// must end up under it (the new file, or the old one while the swaps are
// undone), so that start-up completes whichever a stop cut off.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/FileFingerprint.h"
#include "replacement/PairFiles.h"

namespace orv {

// A new file of the replacement, complete on the disk under its temporary
// name, and what the marker says of the two files: the old file as the pass
// read it and the new one as it wrote it. Without them (the marker of the
// old files put back, or of an earlier version) start-up puts the file
// named by the inode in place whatever became of the others.
struct MarkedFile {
  PairFile file;
  ino_t newInode = 0;
  std::optional<FileFingerprint> read, wrote;
};

// What the pass knows of the old files, asked as late as each step allows.
class ReplacementWatch {
 public:
  virtual ~ReplacementWatch() = default;
  // The target whose old file another program has opened for writing or
  // truncated since the pass read it; empty when none.
  virtual std::string OldFileWritten() const = 0;
  // The file named `at` is old file `index` as the pass read it; with
  // readAgain its records are read back too.
  virtual bool OldFileIntact(std::size_t index, const std::filesystem::path& at, bool readAgain) const = 0;
  // The target whose new file another program has opened for writing since
  // it was put in place; empty when none.
  virtual std::string NewFileWritten() const = 0;
};

struct PairOutcome {
  bool replaced = false;
  // Nothing replaced: the target whose old file another program changed.
  std::string changedFile;
  // A target where another program's write may be lost: one made into a new
  // file whose swap was undone, or one made as it was renamed into place
  // where the file system cannot swap.
  std::string mayBeLost;
};

struct OldPairKeeping;

// Marks the replacement, puts the new files in place and keeps the old ones
// as a generation (or removes them, as `keeping` says), or puts the old ones
// back. A failure of the file system ends the program with the run-time
// report; the marker stays for start-up then.
PairOutcome ReplaceMarkedOrRuntimeError(const std::filesystem::path& board, const std::vector<MarkedFile>& files,
                                        const ReplacementWatch& watch, const OldPairKeeping& keeping);

bool ReplacementMarked(const std::filesystem::path& board);

// What start-up makes of a marked replacement a stop cut off. It completes
// it only while every old file is still as the pass read it (or the pass
// had begun to remove them, having checked them all). Otherwise the stopped
// pass is void: the old files stay (a swap made is undone) with what other
// programs wrote to them, and the new files go. When another program wrote
// to a new file that was already swapped in as well, neither pair holds
// every write: every file is kept and the pair is out of step.
enum class MarkedVerdict { Complete, Void, OutOfStep };
struct MarkedJudgement {
  MarkedVerdict verdict = MarkedVerdict::Complete;
  std::string changed;                // not Complete: the first target written or replaced after the stop
  std::vector<std::string> holdings;  // OutOfStep: "NAME: what it holds", a line for each file there
};
MarkedJudgement JudgeMarkedReplacement(const std::filesystem::path& board);

// Puts under each target the file the marker names for it, removes the
// other one and then the marker. Returns the targets the marker names. A
// failed rename ends the program with the run-time report and leaves the
// marker, so that the next start tries again.
std::vector<std::string> CompleteMarkedReplacementOrRuntimeError(const std::filesystem::path& board);
// A void replacement: each swap made is undone, the new files removed, then
// the marker. Returns the targets whose old file was swapped back. A failed
// rename ends the program with the run-time report and leaves the marker.
std::vector<std::string> VoidMarkedReplacementOrRuntimeError(const std::filesystem::path& board);

}  // namespace orv
