#pragma once
// The new USERS.BBS of a pass (and, with the extended last-read option, the
// new LASTREAD.BBS), appended record by record to USERS.ORV and LASTREAD.ORV
// beside the old files and then put in their place as a pair
// (ReplaceUserFiles). Until the pair is marked, a failure or a stop leaves
// the old files untouched; from the marker on, start-up completes the pair.
// A write another program makes to an old file meanwhile (the pass's leases
// tell) or a replacement of one makes the pass give up and keep it. A
// failure of the file system at any step ends the program with the run-time
// report.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/ReplacementFile.h"
#include "replacement/MarkedReplacement.h"
#include "replacement/PairFiles.h"
#include "replacement/PassGenerations.h"
#include "replacement/PassLeases.h"
#include "replacement/SourceFile.h"
#include "session/Session.h"

namespace orv {

// Whether this process may replace the pair without taking a file from the
// board's account (its owner keeps the access it has); when not, a notice
// names the file and the owner, and the pass must not start.
bool MayReplaceUserFiles(Session& s);
// The notice's lines when it may not; empty when it may.
std::vector<std::string> OwnerRefusalLines(const Session& s);

class UserFileReplacement final : private ReplacementWatch {
 public:
  // Creates the temporary files, replacing old files of their names. A
  // failure ends the program with the run-time report. The leases are the
  // pass's, taken before it read anything.
  UserFileReplacement(const Session& s, PassLeases& leases);

  // Both throw PassAbandoned when a lease broke.
  void AppendUser(std::span<const std::uint8_t> record);
  void AppendLastRead(std::span<const std::uint8_t> record);

  // Puts the new files on the disk; then, when every source is still as the
  // pass read it (and the readings of a file read twice agree) and no lease
  // broke, marks the replacement and swaps the new files in. Otherwise
  // the new files are removed and nothing changes. The leases are released
  // in every case.
  // What becomes of the old files once the new ones are in place: `keeping`
  // without the digests of the new records, which this adds.
  PairOutcome ReplaceUserFiles(const std::vector<const SourceFile*>& sources, OldPairKeeping keeping);
  // The pass gives up: the new files are removed, the leases released.
  void Abandon();

 private:
  std::string OldFileWritten() const override;
  bool OldFileIntact(std::size_t index, const std::filesystem::path& at, bool readAgain) const override;
  std::string NewFileWritten() const override;
  // The old file of files_[index] as it is now, from the digest of a
  // reading that read all of it (else read whole).
  std::optional<FileFingerprint> OldFingerprint(std::size_t index) const;
  // The pass's lease on the file the source read; null when it has none.
  const FileLease* LeaseOf(const SourceFile& source) const;
  // The file named `at` is the source as the pass read it (its records read
  // back where the lease does not prove them).
  bool StillAsRead(const SourceFile& source, const FileLease* lease, const std::filesystem::path& at) const;

  std::filesystem::path board_;
  PassLeases& leases_;
  // Declared in this order, so that LASTREAD.ORV is removed first.
  ReplacementFile users_;
  std::optional<ReplacementFile> lastRead_;
  // While ReplaceUserFiles runs: the files, their sources, the leases on the new files.
  std::vector<MarkedFile> files_;
  std::vector<std::filesystem::path> targets_;
  std::vector<const SourceFile*> sources_;
  std::vector<FileLease> newLeases_;
  PairDigests written_;
};

}  // namespace orv
