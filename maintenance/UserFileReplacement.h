#pragma once
// The new USERS.BBS of a pass (and, with the extended last-read option, the
// new LASTREAD.BBS), appended record by record to USERS.ORV and LASTREAD.ORV
// beside the old files and then put in their place as a pair
// (ReplaceUserFiles). Until the pair is marked, a failure or a stop leaves
// the old files untouched; from the marker on, start-up completes the pair.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "maintenance/PairFiles.h"
#include "maintenance/SourceFile.h"
#include "platform/ReplacementFile.h"
#include "session/Session.h"

namespace orv {

// What ReplaceUserFiles did.
struct ReplaceResult {
  bool replaced = false;
  // When nothing was replaced: the board file another program changed.
  std::string changedFile;
};

// Whether this process may replace the pair without taking a file from the
// board's account (its owner keeps the access it has); when not, a notice
// names the file and the owner, and the pass must not start.
bool MayReplaceUserFiles(Session& s);

class UserFileReplacement {
 public:
  // Creates the temporary files, replacing old files of their names. A
  // failure ends the program with the run-time report.
  explicit UserFileReplacement(const Session& s);

  void AppendUser(std::span<const std::uint8_t> record);
  void AppendLastRead(std::span<const std::uint8_t> record);

  // Puts the new files on the disk; then, when every source still reads as
  // the pass read it (and the readings of a file read twice agree), marks
  // the replacement and renames the new files over the old ones. Otherwise
  // the new files are removed and nothing changes.
  ReplaceResult ReplaceUserFiles(const std::vector<const SourceFile*>& sources);
  // The pass gives up: the new files are removed.
  void Abandon();

 private:
  std::filesystem::path board_;
  // Declared in this order, so that LASTREAD.ORV is removed first.
  ReplacementFile users_;
  std::optional<ReplacementFile> lastRead_;
};

}  // namespace orv
