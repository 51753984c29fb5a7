#pragma once
// The rules the replacement of the pair keeps, each named with the function
// that keeps it. The pair is USERS.BBS and LASTREAD.BBS (the latter with the
// extended last-read option only); the old files are the board's as the pass
// read them, the new files USERS.ORV and LASTREAD.ORV as it wrote them. The
// steps (FaultPoint, in quotes) are where the crash tests stop the program;
// a stop anywhere else falls between two of them.
//
// The pass
//  1. A pass runs on files of one directory, each with one name: a hard link
//     refuses it, symbolic links are resolved once, whole, and the new files,
//     the marker and the lock go in the files' directory, where start-up and
//     the check look too (FindPairPlace, PairDirectory).
//  2. One pass at a time: the board directory's lock is held from before the
//     first read until the leases are let go (PassLeases::Take, Release); a
//     second pass is refused, and a start-up that finds it held leaves the
//     files alone (CompleteInterruptedReplacement).
//  3. Before its first read the pass holds an exclusive lease on each old
//     file, and reads it only through a dup of the lease's descriptor, as any
//     other open breaks the lease, the pass's own too (PassLeases::Take,
//     Share; SourceFile). A lease that cannot be had (the file open
//     elsewhere, another user's file, leases off, NFS) refuses the pass,
//     naming the file (LeaseRefusedLines). The viewer's descriptors are
//     closed meanwhile (BoardFiles::Lend, FilesNeeded::LentClosed).
//  4. A lease that breaks (another program opened an old file, to read or
//     to write) makes the pass give up before its next append: the leases go,
//     only then does the other program's open return, into the old file that
//     stays, and the new files are removed (PassLeases::ThrowIfBroken,
//     PassAbandoned, UserFileReplacement::Abandon).
//  5. USERS.ORV is created before LASTREAD.ORV and removed after it
//     ("lastread-orv-removed"), so that LASTREAD.ORV alone always means that
//     USERS.BBS was replaced already (UserFileReplacement's constructor,
//     Abandon; rule 13).
//  6. Before the marker the new files are whole on the disk
//     ("users-orv-written", "lastread-orv-written") and leased themselves,
//     and every old file is still as the pass read it: identity, size,
//     modification time, and where the lease does not see every writer
//     (FileLease::SeesEveryWriter) its records read back and digested again
//     ("records-read-back"); two readings of one file agree. Otherwise the
//     pass gives up and nothing changes (UserFileReplacement::ReplaceUserFiles,
//     StillAsRead, SourceFile::ReadAlike; "replacement-checked").
//
// The marker USERS.RPL
//  7. The marker is written whole and flushed before the first swap
//     ("replacement-marked"). For each target it names the inode of the file
//     that must end up under it and promises two fingerprints: the old file as
//     the pass read it and the new file as it wrote it, each its identity,
//     size, modification and change times (nanoseconds) and a digest of its
//     bytes (WriteMarker, ReplaceUserFiles, data/FileFingerprint). The
//     digests come from the pass's own work, no file read again for them: an
//     old file's from its reading (every record digested as it is read,
//     proved unchanged by the checks of rule 6 just before), a new file's
//     from the hashes PairDigests makes of the records appended; only an old
//     file's part record at its end is read. From the
//     marker on the new files are the replacement's: a stop leaves them to
//     start-up (ReplacementFile::Keep).
//  8. Each new file is swapped with its target in one step, the leases looked
//     at before each swap ("users-bbs-replaced", "lastread-bbs-replaced"); the
//     old files handed back under the .ORV names are looked at once more,
//     their records read back where the lease does not prove them; then the
//     old pair is kept (rule 16) and the marker goes after a flush of the
//     directory (ReplaceMarkedOrRuntimeError, OldFileIntact, RemoveMarker).
//  9. An old file written or replaced meanwhile puts the old pair back: the
//     marker is first rewritten to name the old files, without fingerprints
//     ("replacement-cancelled"), the swaps are undone last first
//     ("lastread-bbs-restored", "users-bbs-restored"), the new files removed,
//     then the marker (PutOldFilesBack). A write into a new file already
//     swapped in is named as possibly lost (MayBeLostLines).
// 10. Where the file system cannot exchange (EINVAL or ENOSYS at the first
//     swap) the old files are looked at just before the renames, linked to
//     their generation names, and the new files renamed over them; a lease
//     that breaks as the renames run names the file as possibly lost
//     (RenameIntoPlace).
// 11. From the marker to the last swap (milliseconds) SIGTERM, SIGHUP and
//     SIGINT are held: one that arrives ends the program once the files are in
//     place, its ORV.LOG line written (PairPass::Run, HeldStopSignals). Only
//     SIGKILL or a power cut stops the pass there, and start-up settles what
//     it leaves (rules 12 to 14). A failure of the file system at any step
//     ends the program with the run-time report, the marker kept.
//
// Start-up, before the board's files are opened (CompleteInterruptedReplacement)
// 12. A marker is judged against its fingerprints (JudgeMarkedReplacement):
//     - complete: every old file is as the pass read it, or the pass had begun
//       removing them, having checked them all; a file another program put in
//       place of a swapped target belongs to the new pair. Each target gets
//       the file the marker's inode names, the other goes, then the marker
//       (CompleteMarkedReplacementOrRuntimeError). A marker without
//       fingerprints (the old files going back, or an earlier version's
//       inodes or names alone) is completed as it says.
//     - void: an old file was written or replaced after the stop, and nothing
//       written to the new files would be lost: each swap made is undone, the
//       new files go, the board keeps its files with its writes, and the box
//       says "Stopped pass not completed: USERS.BBS changed after it. Run it
//       again." (VoidMarkedReplacementOrRuntimeError).
//     - out of step: a new file already swapped in was written to (or a file
//       made from it put in place) and an old one changed as well; neither
//       pair holds every write, all four files are kept and the program ends
//       with fatal error 25 naming what each holds; orv-maint check says the
//       same (CompleteInterruptedReplacement, PlanInterruptedReplacement).
//     A failed rename ends the program with the run-time report and leaves
//     the marker for the next start.
// 13. Without a marker the pair is judged as a whole
//     (SettleInterruptedReplacementOrRuntimeError, UnmarkedSteps): a .ORV file
//     whose .BBS file is gone, or LASTREAD.ORV without USERS.ORV, is the rest
//     of a replacement cut off between its renames and goes in place; .ORV
//     files beside both .BBS files are a pass's that never reached its marker
//     and go; beside a missing LASTREAD.BBS the pair is left for the sysop. A
//     .ORV file whose .BBS file is missing is never removed. .ORV files a
//     marker does not name are judged so once its replacement is settled.
// 14. Start-up removes the program's own hidden temporaries
//     (.USERS.RPL.XXXXXX, .N.ORV.XXXXXX, a user list's) and no other file,
//     a symbolic link of such a name neither (RemoveTemporaryLeftovers,
//     IsTemporaryLeftover); read-only, it names the leftovers and settles
//     nothing (NameLeftoversLeftAlone); the check plans without touching a
//     file (PlanInterruptedReplacement).
//
// The add user's marker USERS.ADD
// 15. Written before the two appends and removed after both, it holds both
//     files' sizes before the appends and the records appended
//     (BoardFiles::AppendUserRecordsOrRuntimeError, session/AdditionMarker).
//     Start-up cuts back only a LASTREAD.BBS that holds the marked record
//     just past its marked size beside a USERS.BBS of its marked size; the
//     board's own half-done append is left alone (CutBackStoppedAddition).
//
// The generations
// 16. The old pair becomes generation 1 (USERS.BK1, LASTREAD.BK1), older ones
//     moving down to `backups` of ORV.INI, 0 removing them, before the marker
//     goes ("generations-moved", "generation-kept"): a stop before that loses
//     the generation (start-up removes the old files), never the board's
//     files (KeepOldPairOrRuntimeError). PASS.BKn records beside each
//     generation the pass's ORV.LOG line and time, each new file's
//     fingerprint and a digest of each record written (PairDigests); a
//     restore is refused unless forced when the current pair is not as
//     PASS.BK1 says the last pass wrote it (CompareWithLastPass).
//
// The in-place passes
// 17. The global flag set, Insert UL & DL and Alt-V over a list write
//     USERS.BBS where it stands, in blocks of 400 records, each read again
//     just before its one write under an exclusive lease on the pass's own
//     descriptor, so that another program's open waits until the block is
//     written ("in-place-block-leased", "in-place-block-read-again").
//     Where the lease cannot be had (another open of the file, another
//     user's file, leases off; a board's open is waited out for about 20 ms)
//     the window left is that one write. A USERS.BBS renamed into place
//     stops the pass before its next write (InPlacePass::RewriteBlock,
//     MomentLease, StillNamed). The stop signals are held over the pass and
//     taken after the block being written ("in-place-block-written"), with an
//     ORV.LOG line; running it again completes it (RewriteEveryUser).
//
// What the rules leave open: a writer that looked the name up before a swap
// and reaches the lease check only after the last look writes into the old
// file after it is removed; between the two swaps (or the two swaps back)
// the board sees one file of each pair, and a stop there leaves it so until
// the next start, which completes it (rule 12) unless the board appended to
// the mixed pair meanwhile (out of step); a board that read a record before
// the pass and writes it back at its number afterwards writes over another
// user; every open of the pair during a pass, a read too, makes the pass
// give up; where the file system cannot exchange, a rename by another
// program between the last look and the renames is lost; a board on another
// machine writes outside this kernel's leases (NFS refuses them, and so the
// pass).
//
// A pass that puts a new USERS.BBS (and LASTREAD.BBS in step) in place of
// the board's: pack and sort. PairPass does what every such pass does —
// takes the leases (PassLeases), reads the board's files through them
// (SourceFile), writes the new files (UserFileReplacement) and puts them in
// place, then logs the pass or says why nothing (or what may not have)
// changed — so that a pass says only what is its own: which records, in
// which order, what it shows and its ORV.LOG line.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "replacement/PassLeases.h"
#include "replacement/SourceFile.h"
#include "replacement/UserFileReplacement.h"
#include "session/AuditLog.h"
#include "session/Session.h"

namespace orv {

// What a pass over the pair shows besides its own progress: the full-screen
// command's window, or orv-maint's stderr.
class PairPassView {
 public:
  virtual ~PairPassView() = default;
  // The pass's reading and writing stopped short: another program opened
  // one of the board's files (a lease broke).
  virtual void Abandoned() {}
  // The pass is over; its notices follow.
  virtual void Over() {}
  // Why nothing (or what may not have) been changed.
  virtual void Notice(const std::vector<std::string>& lines) = 0;
};

class PairPass {
 public:
  PairPass(Session& s, PairPassView& view) : s_(s), view_(view) {}
  virtual ~PairPass() = default;
  PairPass(const PairPass&) = delete;
  PairPass& operator=(const PairPass&) = delete;

  // Takes the leases (a pass whose leases cannot be taken does not run),
  // runs Write, and puts the new files in place when every file the pass
  // read is still as it read it; then Report, the ORV.LOG line and the
  // notices. True when the new files are in place.
  bool Run();

 protected:
  // The pass's own part: reads the board's files (ReadUsers, ReadLastRead)
  // and appends the new files' records to Replacement(). Returns the lines
  // that say why the pass gives up, none when the new files are complete.
  virtual std::vector<std::string> Write() = 0;
  // The new files are in place: what the pass shows of it.
  virtual void Report() {}
  // The pass's ORV.LOG line, once its new files are in place; it names the
  // pass in the record of the generation it keeps as well.
  virtual std::string LogLine() const = 0;
  // Lines that follow it in ORV.LOG.
  virtual std::vector<std::string> LogDetails() const { return {}; }
  // A restore: the generation it puts back, which leaves the row of kept
  // generations; 0 for any other pass.
  virtual int RestoredGeneration() const { return 0; }

  // A reading of USERS.BBS through its lease; each call gives another, with
  // a digest of its own, and every reading is checked before the new files
  // go in place.
  SourceFile& ReadUsers() { return Read(kUsersFile, UserRecord::kSize); }
  // A reading of LASTREAD.BBS where the board uses it (the extended
  // last-read option); null where not.
  SourceFile* ReadLastRead();
  // The new files, created at the first call.
  UserFileReplacement& Replacement();
  Session& session() { return s_; }

 private:
  SourceFile& Read(const PairFile& file, std::size_t recordSize);
  // The new files (removed unless in place) and the readings let go.
  void LetGo();
  // What the replacement does with the old pair.
  OldPairKeeping Keeping() const;
  // The ORV.LOG line and the lines that follow it.
  void Log(LossTold told);

  Session& s_;
  PairPassView& view_;
  PassLeases leases_;
  std::vector<std::unique_ptr<SourceFile>> sources_;
  std::optional<UserFileReplacement> replacement_;
};

}  // namespace orv
