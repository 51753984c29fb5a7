/*
 * Makes boards in temporary directories with MakeBoard and examines the files as raw bytes or as
 * records decoded from them. The tests cover repeatable output for a seed, file sizes, rejected
 * options, believable user data, and the handling of a directory that already holds board files.
 * Several tests tie files together: last-read records go by position in USERS.BBS, while the last
 * caller and the questionnaire headers must name a user found there. The helpers at the top decode
 * users, split text into lines and pick names out of headers.
 */
#include "tools/mkboard/BoardMaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <set>
#include <stdexcept>

#include "data/CompanionRecords.h"
#include "data/UserRecord.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

// The length of this list is also compared with the report and with ExistingBoardFiles, so a file
// added to the generator belongs here too.
const char* const kBoardFiles[] = {"CONFIG.BBS",  "USERS.BBS",  "LASTREAD.BBS", "SYSINFO.BBS",  "MSGINFO.BBS",
                                   "MSGIDX.BBS",  "MSGHDR.BBS", "MSGTOIDX.BBS", "MSGTXT.BBS",   "QUESTION.ANS"};

std::vector<UserRecord> ReadUsers(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> bytes = ReadBytes(file);
  std::vector<UserRecord> users;
  // Steps by whole records; a shorter piece at the end of the file is left out.
  for (std::size_t at = 0; at + UserRecord::kSize <= bytes.size(); at += UserRecord::kSize) {
    UserRecord::Bytes raw;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), UserRecord::kSize, raw.begin());
    users.emplace_back(raw);
  }
  return users;
}

std::vector<std::string> Lines(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Only the pair CR LF ends a line. A CR or LF on its own stays in the text.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      lines.push_back(line);
      line.clear();
      ++i;
    } else {
      line += static_cast<char>(bytes[i]);
    }
  }
  // Text left over here means the file does not end in CR LF, which fails the calling test.
  EXPECT_TRUE(line.empty()) << "the last line has no CR LF";
  return lines;
}

// Two-digit numbers separated by sep, each within its range.
bool IsNumbers(const std::string& text, char sep, std::initializer_list<std::pair<int, int>> ranges) {
  // Two digits for each range and a separator between neighbours: two ranges need 3 * 2 - 1 = 5
  // characters, as in "12:34", and three need 8.
  if (text.size() != 3 * ranges.size() - 1) return false;
  std::size_t at = 0;
  for (const auto& [lo, hi] : ranges) {
    // The first number has no separator before it. The second starts at 3, so its separator is at
    // 2.
    if (at > 0 && text[at - 1] != sep) return false;
    if (!std::isdigit(static_cast<unsigned char>(text[at])) || !std::isdigit(static_cast<unsigned char>(text[at + 1]))) {
      return false;
    }
    const int value = (text[at] - '0') * 10 + (text[at + 1] - '0');
    if (value < lo || value > hi) return false;
    at += 3;
  }
  return true;
}

// The entry name of a header line, read the way the program reads it.
std::string HeaderName(const std::string& line) {
  // The two kinds of header start the name at different columns, 3 for "answered" and 4 for
  // "completed". A line with neither word gives an empty name, which the questionnaire test then
  // fails to find among the users.
  const std::size_t answered = line.find(" answered");
  if (answered != std::string::npos) return line.substr(3, answered - 3);
  const std::size_t completed = line.find(" completed");
  return completed == std::string::npos || completed < 4 ? "" : line.substr(4, completed - 4);
}

TEST(MakeBoard, SameSeedSameBytesOtherSeedOtherBytes) {
  TempDir a, b, c;
  MakeBoard(a.path(), {.users = 300, .seed = 42});
  MakeBoard(b.path(), {.users = 300, .seed = 42});
  MakeBoard(c.path(), {.users = 300, .seed = 43});
  for (const char* name : kBoardFiles) EXPECT_EQ(ReadBytes(a / name), ReadBytes(b / name)) << name;
  // Only files whose contents vary with the seed belong here; the message files, for instance, are
  // empty or all zeros on every board.
  for (const char* name : {"USERS.BBS", "LASTREAD.BBS", "QUESTION.ANS"}) {
    EXPECT_NE(ReadBytes(a / name), ReadBytes(c / name)) << name;
  }
}

// The 64-bit FNV-1a hash: each byte is mixed in by XOR before the multiplication, which wraps
// modulo 2^64. The order of the bytes therefore counts, not just their values.
std::uint64_t Fnv1a(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 0xCBF29CE484222325ULL;
  for (std::uint8_t b : bytes) h = (h ^ b) * 0x100000001B3ULL;
  return h;
}

// Boards made from a seed are shared by number (benchmarks, bug reports): a
// change of the generator that changes them shows here; update the figures
// knowingly.
TEST(MakeBoard, ASeedsBoardStaysTheSameAcrossBuilds) {
  TempDir dir;
  MakeBoard(dir.path(), {.users = 64, .seed = 2024});
  EXPECT_EQ(Fnv1a(ReadBytes(dir / "USERS.BBS")), 15439092599773349958ULL);
  EXPECT_EQ(Fnv1a(ReadBytes(dir / "LASTREAD.BBS")), 5891881584235336121ULL);
  EXPECT_EQ(Fnv1a(ReadBytes(dir / "QUESTION.ANS")), 5612436676904928870ULL);
}

TEST(MakeBoard, FileSizes) {
  // The smallest board, one in between and the largest allowed.
  for (int users : {1, 77, kMaxBoardUsers}) {
    TempDir dir;
    // The subdirectory does not exist yet, so MakeBoard has to create it.
    const BoardReport report = MakeBoard(dir / "board", {.users = users, .seed = 5});
    EXPECT_EQ(report.files.size(), std::size(kBoardFiles));
    const auto size = [&](const char* name) { return std::filesystem::file_size(dir / "board" / name); };
    // Records have a fixed size with no header before them: 77 users make 77 * 158 = 12166 bytes
    // here and 77 * 400 = 30800 in LASTREAD.BBS.
    EXPECT_EQ(size("USERS.BBS"), static_cast<std::uintmax_t>(users) * 158) << users;
    EXPECT_EQ(size("LASTREAD.BBS"), static_cast<std::uintmax_t>(users) * 400) << users;
    EXPECT_EQ(size("SYSINFO.BBS"), 168U);
    EXPECT_EQ(size("CONFIG.BBS"), 9711U);
    EXPECT_EQ(ReadBytes(dir / "board" / "MSGINFO.BBS"), std::vector<std::uint8_t>(406, 0));
    for (const char* name : {"MSGIDX.BBS", "MSGHDR.BBS", "MSGTOIDX.BBS", "MSGTXT.BBS"}) EXPECT_EQ(size(name), 0U);
  }
}

TEST(MakeBoard, WithoutLastReadTheOtherFilesStayTheSame) {
  TempDir on, off;
  MakeBoard(on.path(), {.users = 50, .seed = 9});
  // Same seed and user count, so the comparison below shows that leaving out the last-read data
  // does not shift the values generated for the other files.
  MakeBoard(off.path(), {.users = 50, .seed = 9, .extendedLastRead = false});
  EXPECT_FALSE(std::filesystem::exists(off / "LASTREAD.BBS"));
  // The byte at offset 805 follows the extendedLastRead option.
  EXPECT_EQ(ReadBytes(off / "CONFIG.BBS")[805], 0);
  EXPECT_EQ(ReadBytes(on / "CONFIG.BBS")[805], 1);
  for (const char* name : {"USERS.BBS", "SYSINFO.BBS", "QUESTION.ANS"}) {
    EXPECT_EQ(ReadBytes(on / name), ReadBytes(off / name)) << name;
  }
}

TEST(MakeBoard, RejectsUserCountsOutOfRange) {
  TempDir dir;
  // The values just outside both ends of the range, and a negative one.
  for (int users : {0, -1, kMaxBoardUsers + 1}) {
    EXPECT_THROW(MakeBoard(dir.path(), {.users = users}), std::invalid_argument) << users;
  }
  // One character more than the 35 that a name may have.
  EXPECT_THROW(MakeBoard(dir.path(), {.sysopName = std::string(36, 's')}), std::invalid_argument);
  // Options are refused before the user file is written.
  EXPECT_FALSE(std::filesystem::exists(dir / "USERS.BBS"));
}

TEST(MakeBoard, SysopConfigAndSysInfo) {
  TempDir dir;
  MakeBoard(dir.path(), {.users = 40, .seed = 3, .sysopName = "Kari Nordmann"});
  BbsConfig config;
  const auto configBytes = ReadBytes(dir / "CONFIG.BBS");
  // Copies the raw bytes straight into the record's own storage, so the getters below decode what
  // is on disk.
  std::copy_n(configBytes.begin(), BbsConfig::kSize, config.bytes().begin());
  EXPECT_EQ(config.SysopName(), "Kari Nordmann");
  EXPECT_TRUE(config.ExtendedLastRead());

  const std::vector<UserRecord> users = ReadUsers(dir / "USERS.BBS");
  // The sysop is the first record in USERS.BBS, under the name given in the options.
  EXPECT_EQ(users[0].Name(), "Kari Nordmann");
  EXPECT_EQ(users[0].SecLvl(), 32700);

  SysInfoRecord info;
  const auto infoBytes = ReadBytes(dir / "SYSINFO.BBS");
  std::copy_n(infoBytes.begin(), SysInfoRecord::kSize, info.bytes().begin());
  EXPECT_GT(info.CallCount(), 0);
  std::set<std::string> names;
  for (const UserRecord& u : users) names.insert(u.Name());
  // The last caller has to be a user of this same board, not just any plausible name.
  EXPECT_TRUE(names.contains(info.LastCaller())) << info.LastCaller();
  TempDir other;
  MakeBoard(other.path(), {.users = 10, .seed = 99});
  const auto otherInfo = ReadBytes(other / "SYSINFO.BBS");
  // From offset 40 to the end, the bytes must match those of a board with another seed and another
  // number of users.
  EXPECT_TRUE(std::equal(infoBytes.begin() + 40, infoBytes.end(), otherInfo.begin() + 40)) << "fixed pattern";
}

TEST(MakeBoard, UsersLookLikeABoardsUsers) {
  TempDir dir;
  // The counts below need at least one user with each rare trait, so the board must be large. A
  // smaller one could miss some of them.
  MakeBoard(dir.path(), {.users = 2000, .seed = 1234});
  const std::vector<UserRecord> users = ReadUsers(dir / "USERS.BBS");
  ASSERT_EQ(users.size(), 2000U);
  std::set<std::string> names;
  std::set<std::uint16_t> levels;
  std::set<std::uint8_t> nordic;
  int deleted = 0, noKill = 0, bit7 = 0, negativeToday = 0, oldYears = 0, newYears = 0, withExtra = 0;
  for (const UserRecord& u : users) {
    const std::string name = u.Name();
    EXPECT_FALSE(name.empty());
    // The first byte of a record is the length of the name, at most 35.
    EXPECT_LE(u.bytes()[0], 35);
    names.insert(name);
    for (char ch : name + u.City()) {
      const auto byte = static_cast<std::uint8_t>(ch);
      // Gathers the bytes outside ASCII from names and cities together.
      if (byte >= 0x80) nordic.insert(byte);
    }
    EXPECT_TRUE(IsNumbers(u.LastTime(), ':', {{0, 23}, {0, 59}})) << u.LastTime();
    // Month, day, then a two-digit year. The year is compared as text next: "87" to "99" count as
    // old, "00" to "86" as new.
    EXPECT_TRUE(IsNumbers(u.LastDate(), '-', {{1, 12}, {1, 31}, {0, 99}})) << u.LastDate();
    (u.LastDate().substr(6) >= "87" ? oldYears : newYears) += 1;
    levels.insert(u.SecLvl());
    deleted += (u.Attrib() & attrib::kDeleted) != 0;
    noKill += (u.Attrib() & attrib::kNoKill) != 0;
    bit7 += (u.Attrib() & 0x80) != 0;
    negativeToday += u.TodayK() < 0;
    // Looks at the end of the record, from offset 150 on; with 158 bytes in a record that is the
    // last eight.
    withExtra += std::any_of(u.bytes().begin() + 150, u.bytes().end(), [](std::uint8_t b) { return b != 0; });
    EXPECT_EQ(u.ScreenLength(), 24);
    EXPECT_GT(u.Times(), 0);
  }
  EXPECT_EQ(names.size(), users.size()) << "names are unique";
  // Equality works both ways: each of these bytes must turn up somewhere, and no other byte from
  // 0x80 up may.
  EXPECT_EQ(nordic, (std::set<std::uint8_t>{0x86, 0x8F, 0x91, 0x92, 0x94, 0x9B, 0x9D}));
  for (std::uint16_t level : {5, 10, 20, 50, 100, 255, 32700}) EXPECT_TRUE(levels.contains(level)) << level;
  EXPECT_GT(deleted, 0);
  EXPECT_GT(noKill, 0);
  EXPECT_GT(bit7, 0);
  EXPECT_GT(negativeToday, 0);
  EXPECT_GT(oldYears, 0);
  EXPECT_GT(newYears, 0);
  EXPECT_GT(withExtra, 0);
}

TEST(MakeBoard, LastReadPointersStayInStepWithTheUsers) {
  TempDir dir;
  MakeBoard(dir.path(), {.users = 500, .seed = 8});
  const std::vector<UserRecord> users = ReadUsers(dir / "USERS.BBS");
  const std::vector<std::uint8_t> bytes = ReadBytes(dir / "LASTREAD.BBS");
  std::set<std::uint16_t> values;
  for (std::size_t n = 0; n < users.size(); ++n) {
    LastReadRecord r;
    // Record n belongs to user n, with no key to join them: at 400 bytes each, the record for n =
    // 2 starts at byte 800.
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(n * LastReadRecord::kSize), LastReadRecord::kSize,
                r.bytes().begin());
    for (int board = 1; board <= LastReadRecord::kBoards; ++board) {
      const std::uint16_t v = r.Entry(board);
      values.insert(v);
      // A deleted user has zero for every board. For the rest, 0xFFFF is allowed as a special
      // value, and anything else may not pass the user's highest message read.
      if (users[n].Attrib() & attrib::kDeleted) {
        EXPECT_EQ(v, 0);
      } else if (v != 0xFFFF) {
        EXPECT_LE(v, users[n].HighMsgRead());
      }
    }
  }
  // Guards against pointers that pass the checks above merely by being nearly all alike.
  EXPECT_GT(values.size(), 100U);
}

TEST(MakeBoard, QuestionnaireEntriesNameTheBoardsUsers) {
  TempDir dir;
  const BoardReport report = MakeBoard(dir.path(), {.users = 400, .seed = 77});
  std::set<std::string> names;
  for (const UserRecord& u : ReadUsers(dir / "USERS.BBS")) names.insert(u.Name());
  int headers = 0, answered = 0, completed = 0;
  for (const std::string& line : Lines(ReadBytes(dir / kAnswersFileName))) {
    EXPECT_LE(line.size(), 255U);
    // Lines without the asterisks belong to the body of an entry and carry no name to check.
    if (line.find("**") == std::string::npos) continue;
    ++headers;
    EXPECT_NE(line.find("** "), std::string::npos) << line;
    (line.find(" answered") != std::string::npos ? answered : completed) += 1;
    EXPECT_TRUE(names.contains(HeaderName(line))) << line;
  }
  // The count in the report must agree with the headers found in the file.
  EXPECT_EQ(headers, report.questionnaireEntries);
  EXPECT_GT(answered, 0);
  EXPECT_GT(completed, 0);
}

TEST(MakeBoard, ASmallBoardHasAQuestionnaireEntry) {
  TempDir dir;
  // Even two users must yield an entry, so a small board is not left with an empty questionnaire.
  EXPECT_GE(MakeBoard(dir.path(), {.users = 2, .seed = 1}).questionnaireEntries, 1);
}

TEST(MakeBoard, ReplacesAnExistingFileWhateverTheCaseOfItsNameWhenToldTo) {
  TempDir dir;
  test::WriteBytes(dir / "users.bbs", std::vector<std::uint8_t>(10, 1));
  MakeBoard(dir.path(), {.users = 3, .seed = 1, .replace = true});
  // Three new records of 158 bytes replace the ten old bytes under the existing lower-case name.
  // The next check makes sure no second file appeared beside it, which takes a file system that
  // tells case apart.
  EXPECT_EQ(std::filesystem::file_size(dir / "users.bbs"), 3U * 158);
  EXPECT_FALSE(std::filesystem::exists(dir / "USERS.BBS"));
}

// Any one board file, in any case, read-only too, or a whole board made
// before: nothing is written, and the message names what is there.
TEST(MakeBoard, RefusesADirectoryThatHoldsABoard) {
  for (const char* name : kBoardFiles) {
    for (const bool lowerCase : {false, true}) {
      TempDir dir;
      std::string file = name;
      // Taking unsigned char matters: tolower is undefined for negative values other than EOF.
      if (lowerCase) std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return std::tolower(c); });
      test::WriteBytes(dir / file, std::vector<std::uint8_t>(10, 1));
      std::filesystem::permissions(dir / file, std::filesystem::perms(0444));
      try {
        MakeBoard(dir.path(), {.users = 3, .seed = 1});
        // Reached only if MakeBoard returns. An exception of another type is not caught below and
        // fails the test as well.
        ADD_FAILURE() << file << " was replaced";
      } catch (const BoardExists& e) {
        EXPECT_NE(std::string(e.what()).find("holds a board already (" + file + ")"), std::string::npos) << e.what();
      }
      EXPECT_EQ(ReadBytes(dir / file), std::vector<std::uint8_t>(10, 1)) << file;
      // Exactly one entry in the directory means that no other board file was made before the
      // refusal.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << file;
    }
  }
  TempDir dir;
  MakeBoard(dir.path(), {.users = 3, .seed = 1});
  const auto users = ReadBytes(dir / "USERS.BBS");
  // A different user count and seed, so that even a partial overwrite would show in the comparison
  // that follows.
  EXPECT_THROW(MakeBoard(dir.path(), {.users = 5, .seed = 2}), BoardExists);
  EXPECT_EQ(ReadBytes(dir / "USERS.BBS"), users);
  EXPECT_EQ(ExistingBoardFiles(dir.path()).size(), std::size(kBoardFiles));
}

}  // namespace
}  // namespace orv::test
