#pragma once
// The pairs a pack, sort or restore replaced, kept as the board's earlier
// generations instead of deleted: generation 1 (USERS.BK1, LASTREAD.BK1) is
// the pair before the last pass, the older ones move down to .BK2 and on, up
// to `backups` in ORV.INI. Beside each pair its record PASS.BKn says what
// the pass that replaced it did, when, and what it wrote (each new file's
// fingerprint and a digest of each record), so that a restore can tell
// whether the board changed the current files since. The names are visible
// DOS names, which start-up never takes for leftovers.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/FileFingerprint.h"
#include "data/RecordDigest.h"
#include "platform/Console.h"
#include "replacement/MarkedReplacement.h"

namespace orv {

inline constexpr int kMostGenerations = 9;
// The record's name: "PASS.BKn".
inline constexpr const char* kGenerationRecordStem = "PASS";

// "USERS.BK2" for USERS.BBS in generation 2.
std::string GenerationName(const char* target, int generation);

// What the pass that replaced a generation did and wrote.
struct GenerationRecord {
  std::string pass;  // its ORV.LOG line
  std::string time;  // "2027-01-03 18:40"
  struct Written {
    std::string target;
    FileFingerprint fingerprint;
  };
  std::vector<Written> wrote;
  // A digest of each record of the pair it wrote (a user's USERS.BBS record
  // with the LASTREAD.BBS record beside it).
  std::vector<std::uint64_t> records;
};

struct PassGeneration {
  int number = 0;
  std::vector<std::string> files;  // the names there, the record's last
  std::optional<GenerationRecord> record;
  // Its record and every file the record's pass wrote.
  bool Complete() const;
};

// The generations there, the newest first.
std::vector<PassGeneration> FindGenerations(const std::filesystem::path& board);
std::optional<PassGeneration> FindGeneration(const std::filesystem::path& board, int number);

// What a replacement does with the old pair once the new one is in place.
struct OldPairKeeping {
  int backups = 0;   // the generations kept; 0 removes the old pair and every generation
  int restored = 0;  // a restore: the generation put back, which leaves the row
  std::string pass;
  ClockReading time;
  std::vector<std::uint64_t> records;  // the digests of the new pair's records
};

// Where the old files are as they are kept.
enum class OldFilesAt {
  Temporaries,  // handed back by the exchange: renamed
  Targets,      // still under the board's names, about to be renamed over: linked
};

// The older generations moved down (the ones past `backups` removed), the
// record written, then the old files made generation 1. A failure of the
// file system ends the program with the run-time report.
void KeepOldPairOrRuntimeError(const std::filesystem::path& board, const OldPairKeeping& keeping,
                               const std::vector<MarkedFile>& files, OldFilesAt at);

// The digest of each record of a pair as it is written or read: a user's
// USERS.BBS record with the LASTREAD.BBS record beside it; and, from the
// same hashes, the digest of each file's records (its fingerprint's).
class PairDigests {
 public:
  // Whole records, one or more.
  void AddUser(std::span<const std::uint8_t> records);
  void AddLastRead(std::span<const std::uint8_t> records);
  std::vector<std::uint64_t> Values() const;
  const RecordDigest& UsersFile() const { return usersFile_; }
  const RecordDigest& LastReadFile() const { return lastReadFile_; }

 private:
  std::vector<RecordDigest> records_;
  std::size_t lastRead_ = 0;
  RecordDigest usersFile_, lastReadFile_;
};

// How the board's current pair differs from what the last pass wrote.
struct ChangedSinceLastPass {
  bool changed = false;
  int users = 0;                   // records that differ, added or gone
  std::vector<std::string> first;  // the first few, "#12 Anne Berg"
};
// `now`: each file the record names as it is now, in the record's order;
// `digests` and `names` the records read from the pair now.
ChangedSinceLastPass CompareWithLastPass(const GenerationRecord& last, const std::vector<FileState>& now,
                                         const std::vector<std::uint64_t>& digests,
                                         const std::vector<std::string>& names);

}  // namespace orv
