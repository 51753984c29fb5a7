/*
 * Builds a sample board on disk from a seed and a few options. MakeBoard checks the options,
 * refuses a directory that already holds a board, generates the users once and derives the
 * last-read, system and answers files from those same records. BoardWriter replaces one file at a
 * time and notes its path, so a failure part way throws with the earlier files already written.
 */
#include "tools/mkboard/BoardMaker.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <system_error>

#include "data/CompanionRecords.h"
#include "data/UserRecord.h"
#include "data/hudson/HudsonBase.h"
#include "platform/DosName.h"
#include "platform/ReplaceFile.h"
#include "tools/mkboard/AnswersWriter.h"
#include "tools/mkboard/Random.h"
#include "tools/mkboard/UserGenerator.h"

namespace orv {

namespace {

// Must name the files MakeBoard writes, in the same order: a file missing here would be replaced
// without the refusal, and ExistingBoardFiles reports in this order. LASTREAD.BBS counts even when
// the options switch it off.
constexpr const char* kBoardFileNames[] = {"CONFIG.BBS", "USERS.BBS",  "LASTREAD.BBS", "SYSINFO.BBS",
                                           "MSGINFO.BBS", "MSGIDX.BBS", "MSGHDR.BBS",   "MSGTOIDX.BBS",
                                           "MSGTXT.BBS",  kAnswersFileName};

// Each file draws from its own stream, so switching LASTREAD.BBS off leaves
// the other files as they are.
constexpr std::uint64_t kLastReadStream = 0x4C41535452454144ULL, kAnswersStream = 0x414E5357455253ULL;

// The lower limit of one user matters later: MakeSysInfo picks a last caller from the list and
// needs at least one.
void CheckOptions(const BoardOptions& options) {
  if (options.users < 1 || options.users > kMaxBoardUsers) {
    throw std::invalid_argument("the number of users must be 1 to " + std::to_string(kMaxBoardUsers) + ", not " +
                                std::to_string(options.users));
  }
  if (options.sysopName.empty() || options.sysopName.size() > BbsConfig::kSysopNameMax) {
    throw std::invalid_argument("the sysop name must have 1 to " + std::to_string(BbsConfig::kSysopNameMax) +
                                " characters");
  }
}

class BoardWriter {
 public:
  explicit BoardWriter(std::filesystem::path directory) : directory_(std::move(directory)) {}

  // An existing file of the name is replaced whatever the case of its name.
  void Write(const char* name, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path file = FindDosName(directory_, name);
    // A non-zero error code means failure, so the path is reported only after the file has been
    // replaced.
    if (const std::error_code ec = ReplaceFile(file, bytes)) {
      throw std::runtime_error("cannot write " + file.string() + ": " + ec.message());
    }
    report_.files.push_back(file);
  }
  BoardReport& report() { return report_; }

 private:
  std::filesystem::path directory_;
  BoardReport report_;
};

// Puts the records one after another with no header or gap, so a user's place in the vector is
// also the place in the file.
template <typename Record>
std::vector<std::uint8_t> Concatenate(std::span<const Record> records) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(records.size() * Record::kSize);
  for (const Record& r : records) bytes.insert(bytes.end(), r.bytes().begin(), r.bytes().end());
  return bytes;
}

SysInfoRecord MakeSysInfo(std::span<const UserRecord> users, BoardRandom& random) {
  SysInfoRecord info;
  // The limit is 2147450880, just below the 2147483647 that an int32 holds; a higher user limit
  // would need a wider sum.
  std::int32_t calls = 0;  // at most 32768 * 65535
  for (const UserRecord& u : users) calls += u.Times();
  info.SetCallCount(calls);
  // The sysop is in the draw too, as user 0.
  info.SetLastCaller(users[random.Below(static_cast<std::uint32_t>(users.size()))].Name());
  // A fixed pattern that does not depend on the seed, cut to a byte: at 40 it is 40 * 37 + 11 =
  // 1491, stored as 211.
  for (std::size_t i = 40; i < SysInfoRecord::kSize; ++i) info.bytes()[i] = static_cast<std::uint8_t>(i * 37 + 11);
  return info;
}

void RefuseToReplace(const std::filesystem::path& directory) {
  const std::vector<std::filesystem::path> existing = ExistingBoardFiles(directory);
  if (existing.empty()) return;
  std::string names;
  for (const auto& file : existing) names += (names.empty() ? "" : ", ") + file.filename().string();
  throw BoardExists(directory.string() + " holds a board already (" + names + ")");
}

}  // namespace

std::vector<std::filesystem::path> ExistingBoardFiles(const std::filesystem::path& directory) {
  std::vector<std::filesystem::path> existing;
  for (const char* name : kBoardFileNames) {
    const std::filesystem::path file = FindDosName(directory, name);
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as an
    // existing file.
    const std::filesystem::file_type type = std::filesystem::symlink_status(file, ec).type();
    if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none) {
      existing.push_back(file);
    }
  }
  return existing;
}

BoardReport MakeBoard(const std::filesystem::path& directory, const BoardOptions& options) {
  CheckOptions(options);
  // Comes before the directory is created, so a refusal changes nothing on disk.
  if (!options.replace) RefuseToReplace(directory);
  std::error_code ec;
  // This overload reports through ec instead of throwing. The is_directory test decides, and ec
  // only adds the reason to the message.
  std::filesystem::create_directories(directory, ec);
  if (!std::filesystem::is_directory(directory)) {
    throw std::runtime_error("cannot create the directory " + directory.string() +
                             (ec ? ": " + ec.message() : std::string()));
  }

  // This stream serves the users first and MakeSysInfo afterwards, so a change in how many draws
  // GenerateUsers makes can also change the last caller.
  BoardRandom userRandom(options.seed);
  const std::vector<UserRecord> users = GenerateUsers(options.users, options.sysopName, userRandom);
  BoardWriter out(directory);

  BbsConfig config;
  config.SetSysopName(options.sysopName);
  config.SetExtendedLastRead(options.extendedLastRead);
  out.Write("CONFIG.BBS", config.bytes());

  out.Write("USERS.BBS", Concatenate<UserRecord>(users));

  if (options.extendedLastRead) {
    // One record for each user, in user order, from a stream of its own.
    BoardRandom random(options.seed ^ kLastReadStream);
    std::vector<LastReadRecord> lastRead;
    lastRead.reserve(users.size());
    for (const UserRecord& u : users) lastRead.push_back(GenerateLastRead(u, random));
    out.Write("LASTREAD.BBS", Concatenate<LastReadRecord>(lastRead));
  }

  out.Write("SYSINFO.BBS", MakeSysInfo(users, userRandom).bytes());

  // An empty message base: the counters record, all zero, and no messages.
  out.Write("MSGINFO.BBS", hudson::MessageInfo().bytes());
  // The empty span makes each of these a file of zero length.
  for (const char* name : {"MSGIDX.BBS", "MSGHDR.BBS", "MSGTOIDX.BBS", "MSGTXT.BBS"}) out.Write(name, {});

  BoardRandom answersRandom(options.seed ^ kAnswersStream);
  const WrittenAnswers answers = WriteAnswers(users, answersRandom);
  out.Write(kAnswersFileName, std::span(reinterpret_cast<const std::uint8_t*>(answers.text.data()), answers.text.size()));
  out.report().questionnaireEntries = answers.entries;
  return out.report();
}

}  // namespace orv
