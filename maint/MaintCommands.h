#pragma once
// orv-maint's command table: one entry per command, from which its usage
// text, the parsing of its options and its run all come. A kind without its
// entry does not compile (MaintCommands.cpp checks the table against
// MaintCommandKind).
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "maint/MaintCommand.h"
#include "platform/CommandLineOptions.h"
#include "platform/ProgramFiles.h"

namespace orv {

class ProgressLine;
struct Session;

// What a command runs with, besides its command line.
struct MaintEnvironment {
  const ProgramFilePlaces& places;
  bool progressShown;  // stderr is a terminal
  std::ostream& out;
  std::ostream& err;
};

// A pass on the board opened as orv's start-up opens it.
struct MaintPassContext {
  Session& s;
  const MaintCommand& command;
  ProgressLine& progress;
  std::ostream& out;
  std::ostream& err;
  // The pass's one summary line on `out`, unless the command is quiet.
  void Summary(const std::string& line) const {
    if (!command.quiet) out << line << '\n';
  }
};

// What a command writes of the board.
enum class MaintWrites {
  Nothing,   // check
  InPlace,   // the records where they stand (flag, transfer-totals): the files lent closed
  Pair,      // a new USERS.BBS and LASTREAD.BBS put in place (pack, sort): the owner check, the files lent closed
};

struct MaintCommandEntry {
  MaintCommandKind kind;
  std::string_view name;
  std::string_view arguments;  // the usage line after the name ("--by ORDER")
  std::string_view help;       // the usage text's lines about the command and its options
  std::span<const OptionName> options;  // besides --dry-run, which every command with a dry run takes
  // Takes one of its options into the command; throws UsageError.
  void (*take)(MaintCommand& command, const ArgumentItem& option);
  // Checks the command once every argument is read; throws UsageError.
  void (*complete)(const MaintCommand& command);
  MaintWrites writes;
  // The whole run: the check on its own, or a pass on the opened board.
  int (*run)(const MaintCommand& command, const MaintEnvironment& environment);
  int (*pass)(MaintPassContext& context);    // nullptr for check
  int (*dryRun)(MaintPassContext& context);  // nullptr: no --dry-run
};

std::span<const MaintCommandEntry> MaintCommandTable();
const MaintCommandEntry& EntryOf(MaintCommandKind kind);
// The entry of the command's name; nullptr when there is none.
const MaintCommandEntry* FindMaintCommand(std::string_view name);

}  // namespace orv
