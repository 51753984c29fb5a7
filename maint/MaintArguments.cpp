#include "maint/MaintArguments.h"

#include "session/Session.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

ParsedArguments Wrong(std::string why) { return {.command = std::nullopt, .wrong = std::move(why)}; }

// The command's own arguments after its name.
class Options {
 public:
  Options(const std::vector<std::string>& arguments, std::size_t first) : arguments_(arguments), next_(first) {}
  bool Done() const { return next_ >= arguments_.size(); }
  const std::string& Take() { return arguments_[next_++]; }

 private:
  const std::vector<std::string>& arguments_;
  std::size_t next_;
};

// A whole number from 0 to below `below`.
std::optional<long> Number(const std::string& text, long below) {
  long value = 0;
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 6) return std::nullopt;
  if (!TryStrToLong(text, value) || value >= below) return std::nullopt;
  return value;
}

// The same limits as the Pack menu's inputs.
constexpr long kLevelsBelow = 65536, kDaysBelow = 32768;

ParsedArguments ParsePack(MaintCommand command, Options options) {
  bool chosen = false;
  while (!options.Done()) {
    const std::string option = options.Take();
    if (option == "--dry-run") {
      command.dryRun = true;
      continue;
    }
    if (chosen) return Wrong("pack: only one of --deleted, --level and --days");
    chosen = true;
    if (option == "--deleted") {
      command.packItem = PackItem::MarkedUsers;
    } else if (option == "--level" || option == "--days") {
      const bool level = option == "--level";
      if (options.Done()) return Wrong("pack: " + option + " needs a number");
      const std::string text = options.Take();
      const std::optional<long> limit = Number(text, level ? kLevelsBelow : kDaysBelow);
      if (!limit) {
        return Wrong("pack: " + option + " takes a number from 0 to " +
                     std::to_string((level ? kLevelsBelow : kDaysBelow) - 1) + ", not '" + text + "'");
      }
      command.packItem = level ? PackItem::ByLevel : PackItem::ByDays;
      command.packLimit = *limit;
    } else {
      return Wrong("pack: unexpected argument '" + option + "'");
    }
  }
  if (!chosen) return Wrong("pack: one of --deleted, --level N and --days N is needed");
  return {.command = command};
}

ParsedArguments ParseSort(MaintCommand command, Options options) {
  static constexpr struct {
    const char* name;
    SortOrder order;
  } kOrders[] = {{"level-name", SortOrder::LevelName},
                 {"calls-name", SortOrder::TimesName},
                 {"lastcall-name", SortOrder::LastCallName},
                 {"calls-lastcall", SortOrder::TimesLastCall}};
  if (options.Done() || options.Take() != "--by" || options.Done()) {
    return Wrong("sort: --by level-name|calls-name|lastcall-name|calls-lastcall is needed");
  }
  const std::string name = options.Take();
  if (!options.Done()) return Wrong("sort: unexpected argument '" + options.Take() + "'");
  for (const auto& order : kOrders) {
    if (name == order.name) {
      command.sortOrder = order.order;
      return {.command = command};
    }
  }
  return Wrong("sort: unknown order '" + name + "'");
}

ParsedArguments ParseFlag(MaintCommand command, Options options) {
  if (options.Done()) return Wrong("flag: --set or --clear is needed");
  const std::string how = options.Take();
  if (how != "--set" && how != "--clear") return Wrong("flag: --set or --clear is needed, not '" + how + "'");
  if (options.Done()) return Wrong("flag: the flag (A1 to D8) is needed");
  const std::string flag = options.Take();
  if (!options.Done()) return Wrong("flag: unexpected argument '" + options.Take() + "'");
  const char bank = flag.size() == 2 ? static_cast<char>(flag[0] & ~0x20) : 0;
  if (bank < 'A' || bank > 'D' || flag[1] < '1' || flag[1] > '8') return Wrong("flag: no flag '" + flag + "' (A1 to D8)");
  command.flag = FlagChoice{.bank = bank - 'A', .bit = flag[1] - '1', .set = how == "--set"};
  return {.command = command};
}

}  // namespace

ParsedArguments ParseMaintArguments(const std::vector<std::string>& arguments) {
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    return {.command = MaintCommand{.kind = MaintCommandKind::Help}};
  }
  if (arguments.size() == 1 && arguments[0] == "--version") {
    return {.command = MaintCommand{.kind = MaintCommandKind::Version}};
  }
  MaintCommand command;
  std::size_t i = 0;
  if (i < arguments.size() && arguments[i] == "--board") {
    if (i + 1 >= arguments.size()) return Wrong("--board needs a directory");
    command.board = arguments[i + 1];
    i += 2;
  }
  if (i >= arguments.size()) return Wrong("no command given");
  const std::string& name = arguments[i++];
  Options options(arguments, i);
  if (name == "check") {
    command.kind = MaintCommandKind::Check;
    while (!options.Done()) {
      const std::string& option = options.Take();
      if (option != "--json") return Wrong("check: unexpected argument '" + option + "'");
      command.json = true;
    }
    return {.command = command};
  }
  if (name == "pack") {
    command.kind = MaintCommandKind::Pack;
    return ParsePack(command, options);
  }
  if (name == "sort") {
    command.kind = MaintCommandKind::Sort;
    return ParseSort(command, options);
  }
  if (name == "flag") {
    command.kind = MaintCommandKind::Flag;
    return ParseFlag(command, options);
  }
  if (name == "transfer-totals") {
    command.kind = MaintCommandKind::TransferTotals;
    if (!options.Done()) return Wrong("transfer-totals: unexpected argument '" + options.Take() + "'");
    return {.command = command};
  }
  return Wrong("unknown command '" + name + "'");
}

std::string MaintVersionText() { return VersionLine("orv-maint (Orvane)"); }

std::string MaintUsageText() {
  return "usage: orv-maint [--board DIR] pack (--deleted | --level N | --days N) [--dry-run]\n"
         "       orv-maint [--board DIR] sort --by level-name|calls-name|lastcall-name|calls-lastcall\n"
         "       orv-maint [--board DIR] flag (--set | --clear) A1...D8\n"
         "       orv-maint [--board DIR] transfer-totals\n"
         "       orv-maint [--board DIR] check [--json]\n"
         "       orv-maint --help | --version\n"
         "\n"
         "The maintenance passes of orv for a script or the board's nightly event, with\n"
         "the same files, the same ORV.LOG lines and the same guarantees beside a running\n"
         "board. DIR is the board's directory (the current directory when not given);\n"
         "ORV.INI is found as orv finds it. Before a pass, what a stopped pass left is\n"
         "completed as orv's start-up does.\n"
         "\n"
         "  pack             remove users (and their LASTREAD.BBS records); users with\n"
         "                   No-Kill always stay\n"
         "    --deleted      the users marked as deleted\n"
         "    --level N      the users of security level N or below (0-65535)\n"
         "    --days N       the users absent N days or more (0-32767)\n"
         "    --dry-run      list the users it would remove and write nothing\n"
         "  sort --by ORDER  put the users after record 0 in order: security level,\n"
         "                   times called or last call, then name; or times called,\n"
         "                   then last call\n"
         "  flag             set or clear one flag of every user\n"
         "  transfer-totals  put every user's upload and download totals into their\n"
         "                   data and home phone fields\n"
         "  check            read the whole board and name each problem on its own line,\n"
         "                   with the files it concerns; writes nothing\n"
         "    --json         the problems as a JSON array of {file, problem, detail}\n"
         "\n"
         "A pass prints one summary line; while it runs, a progress line goes to stderr\n"
         "when that is a terminal.\n"
         "\n"
         "Exit status: 0 done (check: the board is sound), 64 a wrong command or option,\n"
         "65 check found problems, 75 a pass refused or given up with nothing changed,\n"
         "or check put off while a pass runs (the reason on stderr), otherwise the number orv ends with for the board's\n"
         "failure, with the same message on stderr.\n"
         "\n"
         "See orv-maint(1).\n";
}

}  // namespace orv
