#pragma once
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
