/*
 * Keeps the files a pass replaces as numbered generations, each with a text record of what the
 * pass wrote, and tells later whether the board has changed since. KeepOldPairOrRuntimeError first
 * frees number 1 by moving the older generations, then writes the new record, then puts the old
 * files beside it. PairDigests gathers one digest per user position while records stream through;
 * CompareWithLastPass sets such digests against those of a stored record. A failed move, removal
 * or write ends the program, while an unreadable record only comes back as none.
 */
#include "replacement/PassGenerations.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "data/CompanionRecords.h"
#include "data/RecordFile.h"
#include "data/RecordDigest.h"
#include "data/UserRecord.h"
#include "platform/DosName.h"
#include "platform/FaultPoint.h"
#include "platform/ProgramEnd.h"
#include "platform/ReplaceFile.h"
#include "platform/ReplacementFile.h"

namespace orv {

namespace {

// The first few differing users named.
constexpr std::size_t kNamedUsers = 3;

[[noreturn]] void Fail(std::error_code ec, const std::string& place) {
  RaiseRuntimeError(RuntimeErrorFromErrno(ec.value()), place);
}

std::filesystem::path PathOf(const std::filesystem::path& board, const std::string& name) {
  return FindDosName(board, name);
}

// symlink_status does not follow links, so a link that leads nowhere still counts as present and
// is moved or removed with its generation.
bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Every name a generation may have: the pair's, then the record.
std::vector<std::string> NamesOf(int generation) {
  std::vector<std::string> names;
  for (const PairFile& file : kPairFiles) names.push_back(GenerationName(file.target, generation));
  names.push_back(GenerationName(kGenerationRecordStem, generation));
  return names;
}

void RemoveOrRuntimeError(const std::filesystem::path& path) {
  std::error_code ec;
  // remove also gives false for a file that was not there, but with no error set; only a real
  // error ends the program.
  if (!std::filesystem::remove(path, ec) && ec) Fail(ec, path.filename().string() + " erase");
}

void RemoveGeneration(const std::filesystem::path& board, int generation) {
  for (const std::string& name : NamesOf(generation)) RemoveOrRuntimeError(PathOf(board, name));
}

// NamesOf gives both lists in the same order, so one index pairs each old name with its new one.
void MoveGeneration(const std::filesystem::path& board, int from, int to) {
  const std::vector<std::string> names = NamesOf(from), newNames = NamesOf(to);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::filesystem::path path = PathOf(board, names[i]);
    if (!Exists(path)) {
      // A file missing from the moved generation must be missing under the new number too;
      // otherwise one left there would pass for part of this generation.
      RemoveOrRuntimeError(PathOf(board, newNames[i]));
      continue;
    }
    if (const std::error_code ec = RenameOver(path, board / newNames[i])) Fail(ec, names[i] + " rename");
  }
}

std::string TimeText(const ClockReading& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return text;
}

std::string RecordText(const GenerationRecord& record) {
  std::string text = "pass " + record.pass + "\ntime " + record.time + "\n";
  for (const GenerationRecord::Written& written : record.wrote) {
    text += "wrote " + written.target + " " + FingerprintText(written.fingerprint) + "\n";
  }
  text += "records " + std::to_string(record.records.size()) + "\n";
  // Sixteen hex digits and a newline each, written by hand: a formatted write
  // of 32,768 of them would cost the pass more than keeping the pair does.
  constexpr std::size_t kLine = 17;
  const std::size_t start = text.size();
  // The text gets its full size before the pointer is taken, since growing it afterwards could
  // move the buffer. Two records add 2 * 17 = 34 bytes.
  text.resize(start + record.records.size() * kLine);
  char* at = text.data() + start;
  for (const std::uint64_t digest : record.records) {
    // Nibble 15 is the top four bits, so the highest digit comes first and leading zeros stay:
    // 0x2a becomes fourteen zeros and then "2a".
    for (int nibble = 15; nibble >= 0; --nibble) *at++ = "0123456789abcdef"[(digest >> (4 * nibble)) & 0xF];
    *at++ = '\n';
  }
  return text;
}

// Reads back the layout RecordText writes. The pass and time are taken as whole lines because they
// may hold spaces; the rest is read word by word. A missing part, or fewer digests than the count
// promises, gives none instead of half a record.
std::optional<GenerationRecord> ReadRecord(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  GenerationRecord record;
  std::string line;
  if (!std::getline(in, line) || !line.starts_with("pass ")) return std::nullopt;
  record.pass = line.substr(5);
  if (!std::getline(in, line) || !line.starts_with("time ")) return std::nullopt;
  record.time = line.substr(5);
  std::string word;
  // The loop ends on the first word that is not "wrote"; that word is already consumed, so the
  // check after the loop tests it instead of reading again.
  while (in >> word && word == "wrote") {
    GenerationRecord::Written written;
    in >> written.target;
    const std::optional<FileFingerprint> fingerprint = ReadFingerprint(in);
    if (!fingerprint) return std::nullopt;
    written.fingerprint = *fingerprint;
    record.wrote.push_back(written);
  }
  std::size_t count = 0;
  if (word != "records" || !(in >> count)) return std::nullopt;
  record.records.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    unsigned long long digest = 0;
    // std::hex stays set on the stream, so the decimal count has to be read before this loop.
    if (!(in >> std::hex >> digest)) return std::nullopt;
    record.records.push_back(digest);
  }
  return record;
}

// Generation numbers as they become once the old pair is generation 1: each
// moves down by one but for those past the one restored, which stay.
int NewNumber(int generation, int restored) {
  // With 3 restored, 1 becomes 2, 2 becomes 3 and 4 stays 4, closing the gap. With 0, nothing
  // restored, each number goes up by one.
  return restored == 0 || generation < restored ? generation + 1 : generation;
}

void MoveGenerationsDown(const std::filesystem::path& board, const OldPairKeeping& keeping) {
  // The restored generation goes first, which frees its number for the one before it.
  if (keeping.restored != 0) RemoveGeneration(board, keeping.restored);
  // Highest number first, so that each move finds its new name already vacated. With 3 backups and
  // nothing restored, 3 would become 4 and is removed, then 2 moves to 3 and 1 to 2. With 0
  // backups every new number is too high, so all are removed.
  for (int generation = kMostGenerations; generation >= 1; --generation) {
    if (generation == keeping.restored) continue;
    const int number = NewNumber(generation, keeping.restored);
    if (number > keeping.backups) {
      RemoveGeneration(board, generation);
    } else if (number != generation) {
      MoveGeneration(board, generation, number);
    }
  }
}

void WriteRecordOrRuntimeError(const std::filesystem::path& board, const OldPairKeeping& keeping,
                               const std::vector<MarkedFile>& files) {
  GenerationRecord record{.pass = keeping.pass, .time = TimeText(keeping.time), .wrote = {}, .records = {}};
  for (const MarkedFile& file : files) {
    // A file without a fingerprint gets no "wrote" line, so Complete will not ask for it.
    if (file.wrote) record.wrote.push_back({file.file.target, *file.wrote});
  }
  record.records = keeping.records;
  const std::filesystem::path users = PathOf(board, kUsersFile.target);
  const std::string text = RecordText(record);
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  const std::string name = GenerationName(kGenerationRecordStem, 1);
  if (const std::error_code ec = ReplaceFile(board / name, bytes)) Fail(ec, name + " write");
  // Readable as the board's own files are, no more.
  std::error_code ec;
  const std::filesystem::perms mode = std::filesystem::status(users, ec).permissions();
  // A failure to read or set the mode is passed over, unlike a failed write: the record is already
  // in place by then.
  if (!ec) std::filesystem::permissions(board / name, mode, ec);
}

}  // namespace

std::string GenerationName(const char* target, int generation) {
  const std::string name(target);
  // Cuts at the first dot. A name without one, such as the record's stem, is kept whole, because
  // find then gives npos.
  return name.substr(0, name.find('.')) + ".BK" + std::to_string(generation);
}

bool PassGeneration::Complete() const {
  if (!record) return false;
  // Only files the record lists are required: if the pass wrote USERS.BBS alone, the generation is
  // complete without a last-read file.
  return std::ranges::all_of(record->wrote, [&](const GenerationRecord::Written& written) {
    const std::string name = GenerationName(written.target.c_str(), number);
    return std::ranges::any_of(files, [&](const std::string& f) { return f == name; });
  });
}

std::optional<PassGeneration> FindGeneration(const std::filesystem::path& board, int number) {
  PassGeneration generation{.number = number, .files = {}, .record = std::nullopt};
  for (const std::string& name : NamesOf(number)) {
    const std::filesystem::path path = PathOf(board, name);
    if (Exists(path)) generation.files.push_back(path.filename().string());
  }
  // No file at all means no generation. Files with a missing or unreadable record still make one,
  // with the record left empty, and Complete is then false.
  if (generation.files.empty()) return std::nullopt;
  generation.record = ReadRecord(PathOf(board, GenerationName(kGenerationRecordStem, number)));
  return generation;
}

std::vector<PassGeneration> FindGenerations(const std::filesystem::path& board) {
  std::vector<PassGeneration> found;
  for (int number = 1; number <= kMostGenerations; ++number) {
    // Gaps are skipped, so an entry's place in the result need not match its generation; use its
    // number field.
    if (std::optional<PassGeneration> generation = FindGeneration(board, number)) found.push_back(*generation);
  }
  return found;
}

void KeepOldPairOrRuntimeError(const std::filesystem::path& board, const OldPairKeeping& keeping,
                               const std::vector<MarkedFile>& files, OldFilesAt at) {
  // This must come first: it leaves no file under number 1, and create_hard_link below fails if
  // its new name already exists.
  MoveGenerationsDown(board, keeping);
  FaultPoint("generations-moved");
  if (keeping.backups > 0) WriteRecordOrRuntimeError(board, keeping, files);
  // LASTREAD.BBS's old file first, as a pass removes its new files.
  for (auto file = files.rbegin(); file != files.rend(); ++file) {
    const std::filesystem::path old =
        PathOf(board, at == OldFilesAt::Temporaries ? file->file.temporary : file->file.target);
    const std::string name = GenerationName(file->file.target, 1);
    std::error_code ec;
    // With no backups, old files held as temporaries are deleted here, while those still under the
    // board's names are left for the coming rename to replace.
    if (keeping.backups == 0) {
      if (at == OldFilesAt::Temporaries) RemoveOrRuntimeError(old);
      continue;
    }
    if (at == OldFilesAt::Temporaries) {
      ec = RenameOver(old, board / name);
    } else {
      // The link gives the old file a second name and leaves the board's name in place; once the
      // new file is renamed over that, the old contents live on under the generation name.
      std::filesystem::create_hard_link(old, board / name, ec);
    }
    if (ec) Fail(ec, name + (at == OldFilesAt::Temporaries ? " rename" : " link"));
  }
  // The marker's removal, next, flushes the directory with these renames.
  FaultPoint("generation-kept");
}

// A writer may hand over several records at once.
void PairDigests::AddUser(std::span<const std::uint8_t> records) {
  // Steps by whole records; a shorter remainder at the end is not hashed.
  for (std::size_t at = 0; at + UserRecord::kSize <= records.size(); at += UserRecord::kSize) {
    // The list's size is the index of the record about to be added, so the hash has to be taken
    // before emplace_back.
    const std::uint64_t hash = RecordDigest::Hash(static_cast<int>(records_.size()), records.subspan(at, UserRecord::kSize));
    records_.emplace_back().AddHash(hash);
    usersFile_.AddHash(hash);
  }
}

void PairDigests::AddLastRead(std::span<const std::uint8_t> records) {
  for (std::size_t at = 0; at + LastReadRecord::kSize <= records.size(); at += LastReadRecord::kSize) {
    // The last-read file has its own position, so it can be added after all the users or in step
    // with them. User n must come before last-read record n: AddUser always appends, and would
    // otherwise start a new entry instead of joining this one. Last-read records beyond the last
    // user get entries of their own.
    if (lastRead_ == records_.size()) records_.emplace_back();
    const std::uint64_t hash = RecordDigest::Hash(static_cast<int>(lastRead_), records.subspan(at, LastReadRecord::kSize));
    records_[lastRead_].AddHash(hash);
    lastReadFile_.AddHash(hash);
    ++lastRead_;
  }
}

std::vector<std::uint64_t> PairDigests::Values() const {
  std::vector<std::uint64_t> values;
  values.reserve(records_.size());
  for (const RecordDigest& digest : records_) values.push_back(digest.Value());
  return values;
}

ChangedSinceLastPass CompareWithLastPass(const GenerationRecord& last, const std::vector<FileState>& now,
                                         const std::vector<std::uint64_t>& digests,
                                         const std::vector<std::string>& names) {
  ChangedSinceLastPass result;
  bool asWritten = now.size() == last.wrote.size();
  // States are matched by position, so both lists must be in the same order. If all agree, the
  // result is unchanged without a look at the digests.
  for (std::size_t i = 0; asWritten && i < now.size(); ++i) asWritten = now[i] == last.wrote[i].fingerprint.state;
  if (asWritten) return result;
  const std::size_t most = std::max(digests.size(), last.records.size());
  for (std::size_t i = 0; i < most; ++i) {
    // An index present in only one list counts as a difference. With 100 records then and 98 now,
    // 98 and 99 are counted, and named "(gone)" if names also ends at 98.
    if (i < digests.size() && i < last.records.size() && digests[i] == last.records[i]) continue;
    ++result.users;
    // Counting goes on after the list of names is full, so users is the whole number of
    // differences.
    if (result.first.size() == kNamedUsers) continue;
    result.first.push_back("#" + std::to_string(i) + " " + (i < names.size() ? names[i] : std::string("(gone)")));
  }
  // The same records (a file touched, or written with what it held) lose nothing.
  result.changed = result.users > 0;
  return result;
}

}  // namespace orv
