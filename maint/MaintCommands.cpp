/*
 * Holds the table that says for each orv-maint command how it is named, described, parsed and run.
 * The parser looks an entry up by name, gives that command's options one by one to take, which
 * checks the value and writes it to the MaintCommand, and calls complete once at the end to refuse
 * a missing choice. EntryOf reaches the same entry by its kind, which works because the table
 * stands in the enum's order. Wrong input in the take and complete functions ends in a UsageError
 * that starts with the command's name.
 */
#include "maint/MaintCommands.h"

#include <algorithm>
#include <array>

#include "maint/BoardCheck.h"
#include "maint/MaintPasses.h"
#include "maint/MaintProgram.h"
#include "maint/MaintRestore.h"
#include "platform/DirectoryLock.h"
#include "replacement/PairPlace.h"
#include "replacement/PassGenerations.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// Callers count on this not returning: TakePack reads *limit and TakeSort reads order->order
// straight after the test that would have ended here.
[[noreturn]] void Wrong(std::string_view command, const std::string& what) {
  throw UsageError(std::string(command) + ": " + what);
}

// A whole number from 0 to below `below`.
std::optional<long> Number(const std::string& text, long below) {
  long value = 0;
  // Only digits pass, so a sign, a blank or a hex prefix is refused before the conversion. Six
  // characters at most keep the value at 999999 or less, which fits every long; leading zeros
  // count too, so 0000007 is refused.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 6) return std::nullopt;
  // The bound itself is out of range: with 65536, the text 65535 passes and 65536 does not.
  if (!TryStrToLong(text, value) || value >= below) return std::nullopt;
  return value;
}

// For a command without options of its own there is nothing to store; the table still gets a
// function to call.
void NoOptions(MaintCommand&, const ArgumentItem&) {}
void NothingNeeded(const MaintCommand&) {}

// check

constexpr OptionName kCheckOptions[] = {{.name = "json"}};

// json is the one option in check's list, so there is no need to ask which option came.
void TakeCheck(MaintCommand& c, const ArgumentItem&) { c.json = true; }

int RunCheck(const MaintCommand& c, const MaintEnvironment& env) {
  // A pass's files are no stopped pass's leftovers, and reading the pair
  // would make the pass give up: the board is left to it.
  if (DirectoryLockedElsewhere(PairDirectory(c.board))) {
    env.err << "orv-maint: a pack or sort is running on this board; check it again when it is done\n";
    return kExitRefused;
  }
  const std::vector<BoardProblem> problems = CheckBoard(c.board, env.places);
  // The kept generations are information, not problems. They are added to the text form only, so
  // the JSON form stays a single array, and the exit code below depends on the problems alone.
  env.out << (c.json ? ProblemsJson(problems) : ProblemLines(problems) + KeptGenerationLines(PairDirectory(c.board)));
  env.out.flush();
  return problems.empty() ? 0 : kExitDataError;
}

// pack: the same limits as the Pack menu's inputs.

constexpr long kLevelsBelow = 65536, kDaysBelow = 32768;
constexpr OptionName kPackOptions[] = {
    {.name = "deleted"}, {.name = "level", .takesValue = true}, {.name = "days", .takesValue = true}};

void TakePack(MaintCommand& c, const ArgumentItem& option) {
  // The mark is set by the first choice, so a second one is refused even when it repeats the same
  // option.
  if (c.packChosen) Wrong("pack", "only one of --deleted, --level and --days");
  c.packChosen = true;
  if (option.Is("deleted")) {
    c.packItem = PackItem::MarkedUsers;
    return;
  }
  // With --deleted dealt with above, what is not --level is --days. The bound sets both the test
  // and the range in the message: --days 32768 is not below 32768, so it is refused with the range
  // 0 to 32767.
  const bool level = option.Is("level");
  const long below = level ? kLevelsBelow : kDaysBelow;
  const std::optional<long> limit = Number(option.value, below);
  if (!limit) {
    Wrong("pack", "--" + std::string(option.option->name) + " takes a number from 0 to " + std::to_string(below - 1) +
                      ", not '" + option.value + "'");
  }
  c.packItem = level ? PackItem::ByLevel : PackItem::ByDays;
  c.packLimit = *limit;
}

void CompletePack(const MaintCommand& c) {
  // packItem starts out as MarkedUsers, so without this test a bare pack would remove the users
  // marked as deleted. The choice has to be spelled out.
  if (!c.packChosen) Wrong("pack", "one of --deleted, --level N and --days N is needed");
}

// sort

constexpr struct {
  const char* name;
  SortOrder order;
} kSortOrders[] = {{"level-name", SortOrder::LevelName},
                   {"calls-name", SortOrder::TimesName},
                   {"lastcall-name", SortOrder::LastCallName},
                   {"calls-lastcall", SortOrder::TimesLastCall}};
// This list is written out by hand beside kSortOrders. A name added there has to be added here and
// to sort's help text, or the messages leave it out.
constexpr const char* kSortOrderList = "level-name, calls-name, lastcall-name or calls-lastcall";
constexpr OptionName kSortOptions[] = {{.name = "by", .takesValue = true}};

void TakeSort(MaintCommand& c, const ArgumentItem& option) {
  if (c.sortChosen) Wrong("sort", "only one --by");
  // The value must match a name in full and in lower case; shortened names are not found.
  const auto* order = std::ranges::find_if(kSortOrders, [&](const auto& o) { return option.value == o.name; });
  if (order == std::end(kSortOrders)) Wrong("sort", "unknown order '" + option.value + "' (" + kSortOrderList + ")");
  c.sortOrder = order->order;
  c.sortChosen = true;
}

void CompleteSort(const MaintCommand& c) {
  if (!c.sortChosen) Wrong("sort", std::string("--by ORDER is needed (") + kSortOrderList + ")");
}

// flag

constexpr OptionName kFlagOptions[] = {{.name = "set", .takesValue = true}, {.name = "clear", .takesValue = true}};

void TakeFlag(MaintCommand& c, const ArgumentItem& option) {
  if (c.flagChosen) Wrong("flag", "only one --set or --clear");
  const std::string& flag = option.value;
  // Clearing bit 20h turns a lower case letter into upper case. A text that is not two characters
  // long gives bank 0, which fails the first test below, so flag[1] is not read for it.
  const char bank = flag.size() == 2 ? static_cast<char>(flag[0] & ~0x20) : 0;
  if (bank < 'A' || bank > 'D' || flag[1] < '1' || flag[1] > '8') Wrong("flag", "no flag '" + flag + "' (A1 to D8)");
  // Both numbers count from 0: the text b3 becomes bank 1 and bit 2.
  c.flag = FlagChoice{.bank = bank - 'A', .bit = flag[1] - '1', .set = option.Is("set")};
  c.flagChosen = true;
}

void CompleteFlag(const MaintCommand& c) {
  if (!c.flagChosen) Wrong("flag", "--set FLAG or --clear FLAG is needed (A1 to D8)");
}

// restore

constexpr OptionName kRestoreOptions[] = {{.name = "generation", .takesValue = true}, {.name = "force"}};

void TakeRestore(MaintCommand& c, const ArgumentItem& option) {
  if (option.Is("force")) {
    c.force = true;
    return;
  }
  // Number leaves its bound out, hence the one added to kMostGenerations. It lets 0 through, which
  // is refused just below. A repeated --generation replaces the earlier one, unlike the choices of
  // pack, sort and flag, which may be made once.
  const std::optional<long> generation = Number(option.value, kMostGenerations + 1);
  if (!generation || *generation == 0) {
    Wrong("restore", "--generation takes a number from 1 to " + std::to_string(kMostGenerations) + ", not '" +
                         option.value + "'");
  }
  c.generation = static_cast<int>(*generation);
}

// A null dryRun keeps --dry-run out of both the parser and the usage text. check has neither pass
// nor dryRun because RunCheck does the work itself, while the others share RunMaintPass and differ
// in the functions they name. restore needs no completeness test: without --generation the command
// keeps its default of 1.
constexpr std::array kTable{
    MaintCommandEntry{
        .kind = MaintCommandKind::Check,
        .name = "check",
        .arguments = "[--json]",
        .help = "  check            read the whole board and name each problem on its own line,\n"
                "                   with the files it concerns; writes nothing\n"
                "    --json         the problems as a JSON array of {file, problem, detail}\n",
        .options = kCheckOptions,
        .take = TakeCheck,
        .complete = NothingNeeded,
        .writes = MaintWrites::Nothing,
        .run = RunCheck,
        .pass = nullptr,
        .dryRun = nullptr},
    MaintCommandEntry{
        .kind = MaintCommandKind::Pack,
        .name = "pack",
        .arguments = "(--deleted | --level N | --days N)",
        .help = "  pack             remove users (and their LASTREAD.BBS records); users with\n"
                "                   No-Kill always stay\n"
                "    --deleted      the users marked as deleted\n"
                "    --level N      the users of security level N or below (0-65535)\n"
                "    --days N       the users absent N days or more (0-32767)\n",
        .options = kPackOptions,
        .take = TakePack,
        .complete = CompletePack,
        .writes = MaintWrites::Pair,
        .run = RunMaintPass,
        .pass = PackPass,
        .dryRun = DryRunPack},
    MaintCommandEntry{
        .kind = MaintCommandKind::Sort,
        .name = "sort",
        .arguments = "--by ORDER",
        .help = "  sort             put the users after record 0 in order; ORDER is level-name,\n"
                "                   calls-name or lastcall-name (security level, times called\n"
                "                   or last call, then name) or calls-lastcall (times called,\n"
                "                   then last call)\n",
        .options = kSortOptions,
        .take = TakeSort,
        .complete = CompleteSort,
        .writes = MaintWrites::Pair,
        .run = RunMaintPass,
        .pass = SortPass,
        .dryRun = DryRunSort},
    MaintCommandEntry{
        .kind = MaintCommandKind::Flag,
        .name = "flag",
        .arguments = "(--set FLAG | --clear FLAG)",
        .help = "  flag             set or clear one flag (A1 to D8) of every user\n",
        .options = kFlagOptions,
        .take = TakeFlag,
        .complete = CompleteFlag,
        .writes = MaintWrites::InPlace,
        .run = RunMaintPass,
        .pass = FlagPass,
        .dryRun = DryRunFlag},
    MaintCommandEntry{
        .kind = MaintCommandKind::TransferTotals,
        .name = "transfer-totals",
        .arguments = "",
        .help = "  transfer-totals  put every user's upload and download totals into their\n"
                "                   data and home phone fields\n",
        .options = {},
        .take = NoOptions,
        .complete = NothingNeeded,
        .writes = MaintWrites::InPlace,
        .run = RunMaintPass,
        .pass = TransferTotalsPass,
        .dryRun = DryRunTransferTotals},
    MaintCommandEntry{
        .kind = MaintCommandKind::Restore,
        .name = "restore",
        .arguments = "[--generation N] [--force]",
        .help = "  restore          put back the pair the last pack, sort or restore replaced\n"
                "                   (USERS.BK1, LASTREAD.BK1); the current pair is kept in\n"
                "                   turn; refused (75) when the board changed the current pair\n"
                "                   since that pass, naming the users that differ\n"
                "    --generation N an older generation (USERS.BKN, 1-9)\n"
                "    --force        put it back even over the board's later changes\n",
        .options = kRestoreOptions,
        .take = TakeRestore,
        .complete = NothingNeeded,
        .writes = MaintWrites::Pair,
        .run = RunMaintPass,
        .pass = RestorePass,
        .dryRun = DryRunRestore},
};

// Every kind has its entry, at its own place: a kind added without one
// fails here.
constexpr bool EveryKindInItsPlace() {
  // A kind added before Count raises Count by one, so the sizes no longer match. Entries that have
  // changed places keep the size right and are caught by the loop.
  if (kTable.size() != static_cast<std::size_t>(MaintCommandKind::Count)) return false;
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    if (kTable[i].kind != static_cast<MaintCommandKind>(i)) return false;
  }
  return true;
}
static_assert(EveryKindInItsPlace(), "every MaintCommandKind needs its entry in kTable, in the enum's order");

}  // namespace

std::span<const MaintCommandEntry> MaintCommandTable() { return kTable; }

// The kind serves as the index, so this relies on the order checked above. Count has no entry, and
// at throws std::out_of_range for it.
const MaintCommandEntry& EntryOf(MaintCommandKind kind) { return kTable.at(static_cast<std::size_t>(kind)); }

// The result points into the constant table and stays valid for the whole run; it is null for an
// unknown name. Case matters, so Pack does not find pack.
const MaintCommandEntry* FindMaintCommand(std::string_view name) {
  const auto* entry = std::ranges::find(kTable, name, &MaintCommandEntry::name);
  return entry == kTable.end() ? nullptr : entry;
}

}  // namespace orv
