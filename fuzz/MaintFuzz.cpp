// orv-maint: its command line, its check of a damaged board and its passes
// on damaged USERS.BBS and LASTREAD.BBS.
#include <algorithm>
#include <bit>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/CompanionRecords.h"
#include "data/UserRecord.h"
#include "fuzz/DamagedBoard.h"
#include "fuzz/FuzzInput.h"
#include "maint/MaintArguments.h"
#include "maint/MaintCommands.h"
#include "maint/MaintProgram.h"

namespace orv::fuzz {

namespace {

constexpr const char* kSortOrderNames[] = {"level-name", "calls-name", "lastcall-name", "calls-lastcall"};

const char* SortOrderName(SortOrder order) {
  switch (order) {
    case SortOrder::LevelName: return kSortOrderNames[0];
    case SortOrder::TimesName: return kSortOrderNames[1];
    case SortOrder::LastCallName: return kSortOrderNames[2];
    case SortOrder::TimesLastCall: return kSortOrderNames[3];
  }
  throw FuzzFinding("a sort order without a name");
}

// Options with their values ("" for none) as a command line writes them.
using Options = std::vector<std::pair<std::string, std::string>>;

// The command's own options (--dry-run among them).
Options OwnOptions(const MaintCommand& c) {
  if (c.dryRun) {
    MaintCommand wet = c;
    wet.dryRun = false;
    Options options = OwnOptions(wet);
    options.emplace_back("--dry-run", "");
    return options;
  }
  switch (c.kind) {
    case MaintCommandKind::Check: return c.json ? Options{{"--json", ""}} : Options{};
    case MaintCommandKind::Pack:
      if (c.packItem == PackItem::MarkedUsers) return {{"--deleted", ""}};
      return {{c.packItem == PackItem::ByLevel ? "--level" : "--days", std::to_string(c.packLimit)}};
    case MaintCommandKind::Sort: return {{"--by", SortOrderName(c.sortOrder)}};
    case MaintCommandKind::Flag:
      return {{c.flag.set ? "--set" : "--clear",
               std::string{static_cast<char>('A' + c.flag.bank), static_cast<char>('1' + c.flag.bit)}}};
    case MaintCommandKind::Restore: {
      Options options;
      if (c.generation != 1) options.emplace_back("--generation", std::to_string(c.generation));
      if (c.force) options.emplace_back("--force", "");
      return options;
    }
    case MaintCommandKind::TransferTotals:
    case MaintCommandKind::Count: break;
  }
  return {};
}

// The command written back as a command line, in one of the ways the
// convention allows: bit 0 of `style` puts the common options after the
// command's name, bit 1 joins values with '=', bit 2 writes -q.
std::vector<std::string> WrittenBack(const MaintCommand& c, std::uint8_t style) {
  Options common{{"--board", c.board.string()}};
  if (c.quiet) common.emplace_back((style & 4) != 0 ? "-q" : "--quiet", "");
  std::vector<std::string> arguments;
  const auto write = [&](const Options& options) {
    for (const auto& [option, value] : options) {
      if (value.empty() && option != "--board") {
        arguments.push_back(option);
      } else if ((style & 2) != 0 && option.starts_with("--")) {
        arguments.push_back(option + "=" + value);
      } else {
        arguments.push_back(option);
        arguments.push_back(value);
      }
    }
  };
  if ((style & 1) == 0) write(common);
  arguments.emplace_back(EntryOf(c.kind).name);
  write(OwnOptions(c));
  if ((style & 1) != 0) write(common);
  return arguments;
}

std::vector<std::string> Parts(FuzzInput& in) {
  std::vector<std::string> parts;
  while (!in.AtEnd()) parts.push_back(in.Until('\0'));
  return parts;
}

bool HoldsControlCharacters(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c != '\n' && static_cast<unsigned char>(c) < 0x20; });
}

struct Run {
  int code;
  std::string out, err;
};

// orv-maint on the board, with ORV.CFG found in the board's directory.
Run RunOn(const std::filesystem::path& board, std::vector<std::string> arguments) {
  arguments.insert(arguments.end(), {"--board", board.string()});
  std::ostringstream out, err;
  const int code = RunMaint(arguments, board, out, err);
  return {code, out.str(), err.str()};
}

// USERS.BBS and LASTREAD.BBS as the passes see them: each user's record with
// the last-read record at its number, where there is one.
struct Pair {
  std::vector<std::uint8_t> user, lastRead;
  bool operator==(const Pair&) const = default;
  auto operator<=>(const Pair&) const = default;
};

std::vector<Pair> Pairs(const DirectoryFiles& files) {
  const auto users = files.find("USERS.BBS"), lastRead = files.find("LASTREAD.BBS");
  std::vector<Pair> pairs;
  if (users == files.end()) return pairs;
  const auto record = [](const std::vector<std::uint8_t>& bytes, std::size_t i, std::size_t size) {
    if ((i + 1) * size > bytes.size()) return std::vector<std::uint8_t>();
    return std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(i * size),
                                     bytes.begin() + static_cast<std::ptrdiff_t>((i + 1) * size));
  };
  for (std::size_t i = 0; i < users->second.size() / UserRecord::kSize; ++i) {
    pairs.push_back({record(users->second, i, UserRecord::kSize),
                     lastRead == files.end() ? std::vector<std::uint8_t>()
                                             : record(lastRead->second, i, LastReadRecord::kSize)});
  }
  return pairs;
}

UserRecord UserOf(const Pair& pair) {
  UserRecord user;
  user.Assign(pair.user);
  return user;
}

bool NoKill(const Pair& pair) { return (UserOf(pair).Attrib() & attrib::kNoKill) != 0; }

bool OrderedSubsequence(const std::vector<Pair>& part, const std::vector<Pair>& whole) {
  auto at = whole.begin();
  for (const Pair& pair : part) {
    at = std::find(at, whole.end(), pair);
    if (at == whole.end()) return false;
    ++at;
  }
  return true;
}

int BitsChanged(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  int bits = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) bits += std::popcount(static_cast<unsigned>(a[i] ^ b[i]));
  return bits;
}

// Each user changed by the pass's change of one user, or not at all (a
// user the pass leaves alone); the last-read records as they were.
template <typename Change>
void CheckInPlace(const std::vector<Pair>& before, const std::vector<Pair>& after, Change change, int mostBits) {
  FuzzCheck(after.size() == before.size(), "a pass in place changed the number of users");
  for (std::size_t i = 0; i < before.size(); ++i) {
    UserRecord expected = UserOf(before[i]);
    change(expected);
    const bool changedAsSaid = std::equal(expected.bytes().begin(), expected.bytes().end(), after[i].user.begin());
    FuzzCheck(after[i].user == before[i].user || changedAsSaid, "a pass in place changed a user another way");
    FuzzCheck(after[i].lastRead == before[i].lastRead, "a pass in place changed a last-read record");
    FuzzCheck(mostBits < 0 || BitsChanged(before[i].user, after[i].user) <= mostBits,
              "a pass in place changed more bits than its own");
  }
}

void CheckPass(const MaintCommand& command, const DirectoryFiles& before, const DirectoryFiles& after) {
  const std::vector<Pair> old = Pairs(before), now = Pairs(after);
  switch (command.kind) {
    case MaintCommandKind::Pack:
      FuzzCheck(OrderedSubsequence(now, old), "pack's users are not an ordered part of the old ones");
      FuzzCheck(std::count_if(now.begin(), now.end(), NoKill) == std::count_if(old.begin(), old.end(), NoKill),
                "pack removed a No-Kill user");
      return;
    case MaintCommandKind::Sort: {
      FuzzCheck(!now.empty() && !old.empty() && now.front() == old.front(), "sort moved record 0");
      std::vector<Pair> sortedOld = old, sortedNow = now;
      std::sort(sortedOld.begin(), sortedOld.end());
      std::sort(sortedNow.begin(), sortedNow.end());
      FuzzCheck(sortedNow == sortedOld, "sort lost a user or parted a user from his last-read record");
      return;
    }
    case MaintCommandKind::Flag:
      CheckInPlace(old, now, [&](UserRecord& user) { SetChosenFlag(user, command.flag); }, 1);
      return;
    case MaintCommandKind::TransferTotals: CheckInPlace(old, now, PutTransferTotals, -1); return;
    case MaintCommandKind::Check:
    case MaintCommandKind::Restore:  // not among the passes run here
    case MaintCommandKind::Count: break;
  }
  throw FuzzFinding("a pass without its check");
}

// The pass the byte names, with its choices from the next bytes.
std::vector<std::string> PassArguments(FuzzInput& in) {
  const std::uint8_t pass = in.Byte();
  std::vector<std::string> arguments;
  switch (pass % 9) {
    case 0: arguments = {"pack", "--deleted"}; break;
    case 1: arguments = {"pack", "--level", std::to_string(in.Word())}; break;
    case 2: arguments = {"pack", "--days", std::to_string(in.Word() % 32768)}; break;
    case 7: {
      const std::uint8_t flag = in.Byte();
      arguments = {"flag", (flag & 0x80) != 0 ? "--set" : "--clear",
                   std::string{static_cast<char>('A' + (flag >> 3 & 3)), static_cast<char>('1' + (flag & 7))}};
      break;
    }
    case 8: arguments = {"transfer-totals"}; break;
    default: arguments = {"sort", "--by", kSortOrderNames[pass % 9 - 3]};
  }
  if ((pass & 0x80) != 0) arguments.push_back("--dry-run");
  return arguments;
}

// Everything of the directory but ORV.LOG, which a pass appends to.
DirectoryFiles WithoutLog(DirectoryFiles files) {
  files.erase("ORV.LOG");
  return files;
}

// A pair out of step is counted again for a second before the pass is
// refused (a board may be between its two appends): too slow to fuzz, and
// the refusal has its tests.
bool OutOfStep(const DirectoryFiles& files) {
  const auto users = files.find("USERS.BBS"), lastRead = files.find("LASTREAD.BBS");
  return users != files.end() && lastRead != files.end() &&
         users->second.size() / UserRecord::kSize != lastRead->second.size() / LastReadRecord::kSize;
}

}  // namespace

// The input: a style byte for writing the command back, then the arguments,
// each ended by a NUL byte.
void FuzzMaintArguments(FuzzBytes data) {
  FuzzInput in(data);
  const std::uint8_t style = in.Byte();
  const std::vector<std::string> arguments = Parts(in);
  MaintCommand command;
  try {
    command = ParseMaintArguments(arguments);
  } catch (const UsageError&) {
    return;
  }
  FuzzCheck(!command.board.empty(), "a command was taken without a board");
  const std::vector<std::string> written = WrittenBack(command, style);
  MaintCommand again;
  try {
    again = ParseMaintArguments(written);
  } catch (const UsageError& e) {
    throw FuzzFinding(std::string("a command written back is refused: ") + e.what());
  }
  FuzzCheck(WrittenBack(again, 0) == WrittenBack(command, 0), "a command written back parses as another command");
}

// The input: a byte of choices (bit 0 --json), then the damage of the board
// (see DamagedBoard.h).
void FuzzMaintCheck(FuzzBytes data) {
  FuzzInput in(data);
  const bool json = (in.Byte() & 1) != 0;
  const std::filesystem::path board = FreshBoard();
  Damage(board, in, DamageableFiles().size());
  const DirectoryFiles before = ReadDirectoryFiles(board);
  const Run run = RunOn(board, json ? std::vector<std::string>{"check", "--json"} : std::vector<std::string>{"check"});
  FuzzCheck(ReadDirectoryFiles(board) == before, "the check changed the board");
  if (run.code != 0 && run.code != kExitDataError) {
    FuzzCheck(run.out.empty() && !run.err.empty(), "a check ended without its message on stderr alone");
    return;
  }
  FuzzCheck((run.code == 0) == (run.out == (json ? "[]\n" : "")), "the exit code does not say whether problems were named");
  if (json) FuzzCheck(!HoldsControlCharacters(run.out), "the check's JSON holds raw control characters");
}

// The input: the pass and its choices (see PassArguments), then the damage
// of USERS.BBS and LASTREAD.BBS (see DamagedBoard.h).
void FuzzMaintPasses(FuzzBytes data) {
  FuzzInput in(data);
  const std::vector<std::string> arguments = PassArguments(in);
  const MaintCommand command = ParseMaintArguments(arguments);
  const std::filesystem::path board = FreshBoard();
  Damage(board, in, 2);
  const DirectoryFiles before = ReadDirectoryFiles(board);
  if (OutOfStep(before)) return;
  const Run run = RunOn(board, arguments);
  const DirectoryFiles opened = WithoutLog(before), kept = WithoutLog(ReadDirectoryFiles(board));
  if (run.code != 0 || command.dryRun) {
    FuzzCheck(kept == opened, "a pass that failed or ran dry changed the board");
    FuzzCheck(run.code == 0 || !run.err.empty(), "a pass failed without saying why");
    return;
  }
  // A pack or sort keeps the pair it replaced as generation 1, beside its record.
  DirectoryFiles rest = kept;
  if (command.kind == MaintCommandKind::Pack || command.kind == MaintCommandKind::Sort) {
    for (const auto& [target, generation] : {std::pair{"USERS.BBS", "USERS.BK1"}, {"LASTREAD.BBS", "LASTREAD.BK1"}}) {
      if (opened.count(target) == 0) continue;
      FuzzCheck(rest.count(generation) == 1 && rest.at(generation) == opened.at(target),
                "a pass did not keep the pair it replaced");
      rest.erase(generation);
    }
    FuzzCheck(rest.erase("PASS.BK1") == 1, "a pass kept a pair without its record");
  }
  for (const auto& [name, bytes] : opened) {
    if (name == "USERS.BBS" || name == "LASTREAD.BBS") continue;
    FuzzCheck(rest.count(name) == 1 && rest.at(name) == bytes, "a pass changed a file besides its own");
  }
  FuzzCheck(rest.size() == opened.size(), "a pass left a file behind or removed one");
  CheckPass(command, opened, kept);
}

}  // namespace orv::fuzz
