/*
 * Turns the argument list into one MaintCommand and builds the usage and version texts. The parser
 * goes through the arguments once: common options are taken here, the first plain word picks the
 * entry in the command table, and from then on that entry's own options are known and go to its
 * take function. When the arguments are used up, the entry's complete function judges whether the
 * needed choices were made. The usage text draws on the same table, so a new entry shows up in it
 * without a change here.
 */
#include "maint/MaintArguments.h"

#include "maint/MaintCommands.h"
#include "platform/ProgramVersion.h"

namespace orv {

namespace {

constexpr OptionName kCommonOptions[] = {{.name = "board", .takesValue = true}, {.name = "quiet", .letter = 'q'}};
constexpr OptionName kDryRun{.name = "dry-run"};

// What every command takes, then the entry's own options.
std::vector<OptionName> OptionsOf(const MaintCommandEntry* entry) {
  std::vector<OptionName> options(std::begin(kCommonOptions), std::end(kCommonOptions));
  if (entry == nullptr) return options;
  // The option is offered only where the entry names a dry run function; check names none, so
  // --dry-run is not in its list.
  if (entry->dryRun != nullptr) options.push_back(kDryRun);
  options.insert(options.end(), entry->options.begin(), entry->options.end());
  return options;
}

// Takes a common option; false for one of the command's own.
bool TakeCommon(MaintCommand& command, const ArgumentItem& item) {
  if (item.Is("board")) {
    // An empty value is refused here, so it cannot replace the default, the current directory.
    if (item.value.empty()) throw UsageError("--board needs a directory");
    command.board = item.value;
  } else if (item.Is("quiet")) {
    command.quiet = true;
  } else if (item.Is("dry-run")) {
    command.dryRun = true;
  } else {
    return false;
  }
  return true;
}

}  // namespace

MaintCommand ParseMaintArguments(const std::vector<std::string>& arguments) {
  MaintCommand command;
  const MaintCommandEntry* entry = nullptr;
  std::vector<OptionName> options = OptionsOf(entry);
  for (ArgumentReader reader(arguments); !reader.Done();) {
    const ArgumentItem item = reader.Next(options);
    if (item.option != nullptr) {
      // TakeCommon goes first and takes whatever is in the common list, the only list in use
      // before a command name, so entry is set by the time take is called.
      if (!TakeCommon(command, item)) entry->take(command, item);
    } else if (entry != nullptr) {
      // Commands take no plain words of their own, so a second one is an error, even the same
      // command name again.
      throw UsageError(std::string(entry->name) + ": unexpected argument '" + item.value + "'");
    } else if ((entry = FindMaintCommand(item.value)) == nullptr) {
      throw UsageError("unknown command '" + item.value + "'");
    } else {
      command.kind = entry->kind;
      options = OptionsOf(entry);
    }
  }
  if (entry == nullptr) throw UsageError("no command given");
  // This waits until the end because a needed option may be the last argument.
  entry->complete(command);
  return command;
}

std::string MaintVersionText() { return VersionLine("orv-maint (Orvane)"); }

std::string MaintUsageText() {
  std::string usage;
  for (const MaintCommandEntry& entry : MaintCommandTable()) {
    // The seven blanks are as wide as "usage: ", so the command lines stand under one another.
    usage += std::string(usage.empty() ? "usage: " : "       ") + "orv-maint [OPTIONS] " +
             std::string(entry.name);
    if (!entry.arguments.empty()) usage += " " + std::string(entry.arguments);
    if (entry.dryRun != nullptr) usage += " [--dry-run]";
    usage += '\n';
  }
  usage +=
      "       orv-maint --help | --version\n"
      "\n"
      "The maintenance passes of orv for a script or the board's nightly event, with\n"
      "the same files, the same ORV.LOG lines and the same guarantees beside a running\n"
      "board. OPTIONS and the command's options may stand before or after the\n"
      "command; an option's value may follow it or be joined to it with '='\n"
      "(--board=DIR).\n"
      "\n"
      "OPTIONS:\n"
      "  --board DIR      the board's directory (the current directory when not given);\n"
      "                   ORV.INI is found as orv finds it\n"
      "  -q, --quiet      no summary line on stdout when a pass is done\n"
      "\n"
      "Commands; every pass also takes --dry-run, which lists the users it would\n"
      "change, user by user, and how many, writing nothing:\n";
  for (const MaintCommandEntry& entry : MaintCommandTable()) usage += entry.help;
  usage +=
      "\n"
      "Before a pass, what a stopped pass left is completed as orv's start-up does. A\n"
      "pass prints one summary line; while it runs, a progress line goes to stderr\n"
      "when that is a terminal.\n"
      "\n"
      "Exit status: 0 done (check: the board is sound), 64 a wrong command or option,\n"
      "65 check found problems, 75 a pass refused or given up with nothing changed,\n"
      "or check put off while a pass runs (the reason on stderr), otherwise the\n"
      "number orv ends with for the board's\n"
      "failure, with the same message on stderr.\n"
      "\n"
      "See orv-maint(1).\n";
  return usage;
}

}  // namespace orv
