#include "replacement/MarkedReplacement.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "data/RecordFile.h"
#include "platform/DosName.h"
#include "platform/ExchangeFiles.h"
#include "platform/FaultPoint.h"
#include "platform/FileDescriptor.h"
#include "platform/ProgramEnd.h"
#include "platform/ReplaceFile.h"
#include "platform/ReplacementFile.h"
#include "replacement/PassGenerations.h"

namespace orv {

namespace {

std::optional<std::filesystem::path> Existing(const std::filesystem::path& board, const char* dosName) {
  const std::filesystem::path path = FindDosName(board, dosName);
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return path;
  return std::nullopt;
}

std::filesystem::path Target(const std::filesystem::path& board, const PairFile& file) {
  return FindDosName(board, file.target);
}
std::filesystem::path Temporary(const std::filesystem::path& board, const PairFile& file) {
  return FindDosName(board, file.temporary);
}

[[noreturn]] void Fail(std::error_code ec, const std::string& place) {
  RaiseRuntimeError(RuntimeErrorFromErrno(ec.value()), place);
}

void FlushDirectory(const std::filesystem::path& board) {
  if (const std::error_code ec = SyncDirectory(board)) Fail(ec, "board directory flush");
}

void Remove(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::remove(path, ec) && ec) Fail(ec, path.filename().string() + " erase");
}

ino_t InodeOf(const std::filesystem::path& path) {
  const std::optional<FileIdentity> identity = IdentityOf(path);
  if (!identity) Fail(LastError(), path.filename().string() + " open");
  return identity->inode;
}

// The marker, whole, flushed to the disk, its name in the directory on the
// disk: for each target its name and the inode of the file to end up under it.
void WriteMarker(const std::filesystem::path& board, const std::vector<MarkedFile>& files, const char* step) {
  std::string text;
  for (const MarkedFile& file : files) {
    text += std::string(file.file.target) + " " + std::to_string(file.newInode);
    if (file.read && file.wrote) {
      text += " read " + FingerprintText(*file.read) + " wrote " + FingerprintText(*file.wrote);
    }
    text += "\n";
  }
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  if (const std::error_code ec = ReplaceFile(board / kReplacementMarker, bytes)) {
    Fail(ec, std::string(kReplacementMarker) + " write");
  }
  FaultPoint(step);
}

// The flush puts the renames and removals before it on the disk ahead of
// the marker's removal. The removal itself needs none: a marker that comes
// back after a crash names inodes no file under a temporary name has, so
// start-up only removes it.
void RemoveMarker(const std::filesystem::path& board) {
  FlushDirectory(board);
  Remove(FindDosName(board, kReplacementMarker));
}

struct MarkedTarget {
  PairFile file;
  std::optional<ino_t> inode;  // none in a marker of an earlier version: the temporary file is the new one
  std::optional<FileFingerprint> read, wrote;  // none where the file named by the inode goes in place regardless
};

// "read FINGERPRINT wrote FINGERPRINT" after the inode, where the marker has them.
void ReadFingerprints(std::istream& fields, MarkedTarget& target) {
  std::string word;
  if (!(fields >> word) || word != "read") return;
  const std::optional<FileFingerprint> read = ReadFingerprint(fields);
  if (!read || !(fields >> word) || word != "wrote") return;
  const std::optional<FileFingerprint> wrote = ReadFingerprint(fields);
  if (!wrote) return;
  target.read = read;
  target.wrote = wrote;
}

// The files the marker names; every pair file when it names none that is
// known (the marker is this program's own, so that means a damaged one).
std::vector<MarkedTarget> MarkedTargets(const std::filesystem::path& marker) {
  std::vector<MarkedTarget> targets;
  std::ifstream in(marker);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string name;
    fields >> name;
    const auto file = std::find_if(kPairFiles.begin(), kPairFiles.end(),
                                   [&](const PairFile& f) { return name == f.target; });
    if (file == kPairFiles.end()) continue;
    MarkedTarget target{*file, std::nullopt, std::nullopt, std::nullopt};
    if (unsigned long long inode = 0; fields >> inode) {
      target.inode = static_cast<ino_t>(inode);
      ReadFingerprints(fields, target);
    }
    targets.push_back(target);
  }
  if (targets.empty()) {
    for (const PairFile& file : kPairFiles) targets.push_back({file, std::nullopt, std::nullopt, std::nullopt});
  }
  return targets;
}

// Where a marked target's two files stand now, against what the marker says.
struct TargetNow {
  MarkedTarget marked;
  std::filesystem::path target, temporary;
  bool swapped = false;     // the new file is under the target
  bool foreign = false;     // neither file is: another program put one there
  bool removing = false;    // swapped, the old file gone: the pass had checked every file
  bool oldIntact = false;   // the old file is as the pass read it
  bool newIntact = false;   // the new file is as the pass wrote it
  bool oldAtTemporary = false;
};

bool Is(const std::optional<FileIdentity>& identity, const FileFingerprint& fingerprint) {
  return identity && *identity == fingerprint.state.identity;
}

bool StillAs(const std::filesystem::path& path, std::size_t recordSize, const FileFingerprint& then,
             bool changeTimeToo) {
  const std::optional<FileFingerprint> now = FingerprintOf(path, recordSize);
  return now && SameFingerprint(then, *now, changeTimeToo);
}

TargetNow Look(const std::filesystem::path& board, const MarkedTarget& marked) {
  TargetNow now{.marked = marked, .target = Target(board, marked.file), .temporary = Temporary(board, marked.file)};
  const FileFingerprint& read = *marked.read;
  const FileFingerprint& wrote = *marked.wrote;
  const std::optional<FileIdentity> atTarget = IdentityOf(now.target), atTemporary = IdentityOf(now.temporary);
  now.swapped = Is(atTarget, wrote);
  now.foreign = !now.swapped && !Is(atTarget, read);
  now.removing = now.swapped && !atTemporary;
  now.oldAtTemporary = Is(atTemporary, read);
  if (Is(atTarget, read)) now.oldIntact = StillAs(now.target, marked.file.recordSize, read, true);
  if (now.oldAtTemporary) now.oldIntact = StillAs(now.temporary, marked.file.recordSize, read, false);
  if (now.swapped) now.newIntact = StillAs(now.target, marked.file.recordSize, wrote, false);
  if (Is(atTemporary, wrote)) now.newIntact = StillAs(now.temporary, marked.file.recordSize, wrote, false);
  return now;
}

// What a file of the pair holds, for the sysop.
std::string Holding(const TargetNow& t, const std::filesystem::path& path) {
  const std::optional<FileIdentity> identity = IdentityOf(path);
  std::string what;
  if (!identity) what = "missing";
  else if (Is(identity, *t.marked.wrote)) what = t.newIntact ? "the pass's new file" : "the pass's new file, written to since";
  else if (Is(identity, *t.marked.read)) what = t.oldIntact ? "the board's old file" : "the board's old file, written to since";
  else what = "another program's file";
  return path.filename().string() + ": " + what;
}

// Every marked target with both fingerprints; empty when any lacks them.
std::vector<TargetNow> LookAtTargets(const std::filesystem::path& board) {
  std::vector<TargetNow> targets;
  for (const MarkedTarget& marked : MarkedTargets(FindDosName(board, kReplacementMarker))) {
    if (!marked.inode || !marked.read || !marked.wrote) return {};
    targets.push_back(Look(board, marked));
  }
  return targets;
}

// LASTREAD.ORV first, as a pass removes its new files.
void RemoveTemporaries(const std::filesystem::path& board, const std::vector<MarkedFile>& files) {
  for (auto file = files.rbegin(); file != files.rend(); ++file) Remove(Temporary(board, file->file));
}

// The swaps are undone: the marker names the old files first, so that a
// stop meanwhile ends with the old pair as well.
void PutOldFilesBack(const std::filesystem::path& board, const std::vector<MarkedFile>& files,
                     std::size_t exchanged) {
  std::vector<MarkedFile> old = files;
  for (std::size_t i = 0; i < old.size(); ++i) {
    old[i].newInode = InodeOf(i < exchanged ? Temporary(board, old[i].file) : Target(board, old[i].file));
    // The old files go back whatever is written to them meanwhile.
    old[i].read.reset();
    old[i].wrote.reset();
  }
  WriteMarker(board, old, kCancelledStep);
  for (std::size_t i = exchanged; i-- > 0;) {
    const PairFile& file = files[i].file;
    if (const std::error_code ec = ExchangeFiles(Temporary(board, file), Target(board, file))) {
      Fail(ec, std::string(file.target) + " rename");
    }
    FaultPoint(file.restoredStep);
  }
  RemoveTemporaries(board, files);
  RemoveMarker(board);
}

// Where the file system cannot swap: the old files are looked at once more
// just before the renames, which would then destroy them but for the links
// that keep them as a generation.
PairOutcome RenameIntoPlace(const std::filesystem::path& board, const std::vector<MarkedFile>& files,
                            const ReplacementWatch& watch, const OldPairKeeping& keeping) {
  std::string changed = watch.OldFileWritten();
  for (std::size_t i = 0; changed.empty() && i < files.size(); ++i) {
    if (!watch.OldFileIntact(i, Target(board, files[i].file), false)) changed = files[i].file.target;
  }
  if (!changed.empty()) {
    RemoveTemporaries(board, files);
    RemoveMarker(board);
    return {.replaced = false, .changedFile = changed, .mayBeLost = {}};
  }
  KeepOldPairOrRuntimeError(board, keeping, files, OldFilesAt::Targets);
  for (const MarkedFile& file : files) {
    if (const std::error_code ec = RenameOver(Temporary(board, file.file), Target(board, file.file))) {
      Fail(ec, std::string(file.file.target) + " rename");
    }
    FaultPoint(file.file.replacedStep);
  }
  // A write that began as the files were renamed went to a file now gone.
  const std::string lost = watch.OldFileWritten();
  RemoveMarker(board);
  return {.replaced = true, .changedFile = {}, .mayBeLost = lost};
}

}  // namespace

PairOutcome ReplaceMarkedOrRuntimeError(const std::filesystem::path& board, const std::vector<MarkedFile>& files,
                                        const ReplacementWatch& watch, const OldPairKeeping& keeping) {
  WriteMarker(board, files, kMarkedStep);
  std::string changed;
  std::size_t exchanged = 0;
  for (; exchanged < files.size(); ++exchanged) {
    const PairFile& file = files[exchanged].file;
    changed = watch.OldFileWritten();
    if (!changed.empty()) break;
    const std::error_code ec = ExchangeFiles(Temporary(board, file), Target(board, file));
    // EINVAL: the file system cannot exchange; ENOSYS: nor can the kernel.
    const bool cannotExchange = ec == std::errc::invalid_argument || ec == std::errc::function_not_supported;
    if (cannotExchange && exchanged == 0) return RenameIntoPlace(board, files, watch, keeping);
    if (ec) Fail(ec, std::string(file.target) + " rename");
    FaultPoint(file.replacedStep);
  }
  // The files handed back must be the files the pass read, as it read them.
  for (std::size_t i = 0; changed.empty() && i < files.size(); ++i) {
    if (!watch.OldFileIntact(i, Temporary(board, files[i].file), true)) changed = files[i].file.target;
  }
  if (changed.empty()) changed = watch.OldFileWritten();
  if (changed.empty()) {
    KeepOldPairOrRuntimeError(board, keeping, files, OldFilesAt::Temporaries);
    RemoveMarker(board);
    return {.replaced = true, .changedFile = {}, .mayBeLost = {}};
  }
  const std::string lost = watch.NewFileWritten();
  PutOldFilesBack(board, files, exchanged);
  return {.replaced = false, .changedFile = changed, .mayBeLost = lost};
}

bool ReplacementMarked(const std::filesystem::path& board) { return Existing(board, kReplacementMarker).has_value(); }

// Complete while no old file was written or removed since the stop. A file
// another program put in place of a target is its own newer one, kept, and
// belongs to the pair it was made from: the new pair where the target had
// been swapped already (the old file waits under the temporary name), the
// old pair where not.
MarkedVerdict Verdict(const std::vector<TargetNow>& targets) {
  if (std::ranges::any_of(targets, [](const TargetNow& t) { return t.removing; })) return MarkedVerdict::Complete;
  const bool oldChanged = std::ranges::any_of(targets, [](const TargetNow& t) {
    return !t.oldIntact && (t.swapped || !t.foreign || t.oldAtTemporary);
  });
  const bool madeFromNew = std::ranges::any_of(targets, [](const TargetNow& t) { return t.foreign && t.oldAtTemporary; });
  const bool madeFromOld = std::ranges::any_of(targets, [](const TargetNow& t) { return t.foreign && !t.oldAtTemporary; });
  if (!oldChanged && !madeFromOld) return MarkedVerdict::Complete;
  // Undoing the swaps keeps the old pair: a write into a new file swapped
  // in, or a file made from one, cannot be kept so.
  const bool lostByUndoing =
      madeFromNew || std::ranges::any_of(targets, [](const TargetNow& t) { return t.swapped && !t.newIntact; });
  return lostByUndoing ? MarkedVerdict::OutOfStep : MarkedVerdict::Void;
}

MarkedJudgement JudgeMarkedReplacement(const std::filesystem::path& board) {
  const std::vector<TargetNow> targets = LookAtTargets(board);
  MarkedJudgement judgement;
  judgement.verdict = Verdict(targets);
  if (judgement.verdict == MarkedVerdict::Complete) return judgement;
  for (const TargetNow& t : targets) {
    if (judgement.changed.empty() && (t.foreign || !t.oldIntact)) judgement.changed = t.marked.file.target;
  }
  if (judgement.verdict == MarkedVerdict::OutOfStep) {
    for (const TargetNow& t : targets) {
      judgement.holdings.push_back(Holding(t, t.target));
      if (std::filesystem::exists(t.temporary)) judgement.holdings.push_back(Holding(t, t.temporary));
    }
  }
  return judgement;
}

std::vector<std::string> VoidMarkedReplacementOrRuntimeError(const std::filesystem::path& board) {
  std::vector<TargetNow> targets = LookAtTargets(board);
  std::vector<std::string> restored;
  for (auto t = targets.rbegin(); t != targets.rend(); ++t) {
    if (t->swapped && !t->removing) {
      if (const std::error_code ec = ExchangeFiles(t->temporary, t->target)) {
        Fail(ec, std::string(t->marked.file.target) + " rename");
      }
      restored.emplace_back(t->marked.file.target);
      FaultPoint(t->marked.file.restoredStep);
    }
    if (Is(IdentityOf(t->temporary), *t->marked.wrote)) Remove(t->temporary);
  }
  RemoveMarker(board);
  return restored;
}

std::vector<std::string> CompleteMarkedReplacementOrRuntimeError(const std::filesystem::path& board) {
  const std::filesystem::path marker = FindDosName(board, kReplacementMarker);
  std::vector<std::string> targets;
  for (const MarkedTarget& marked : MarkedTargets(marker)) {
    const PairFile& file = marked.file;
    targets.emplace_back(file.target);
    const std::optional<std::filesystem::path> temporary = Existing(board, file.temporary);
    const std::filesystem::path target = Target(board, file);
    if (!temporary) continue;  // in place before the stop
    const std::optional<FileIdentity> inPlace = IdentityOf(target);
    const std::optional<FileIdentity> waiting = IdentityOf(*temporary);
    const bool put = !marked.inode || (waiting && waiting->inode == *marked.inode &&
                                       !(inPlace && inPlace->inode == *marked.inode));
    if (put) {
      if (const std::error_code ec = RenameOver(*temporary, target)) Fail(ec, std::string(file.target) + " rename");
    } else {
      // The file under the target is the one to keep (or one another
      // program put there since): the other one goes.
      Remove(*temporary);
    }
    FaultPoint(file.replacedStep);
  }
  RemoveMarker(board);
  return targets;
}

}  // namespace orv
