#pragma once
// orv-maint's command line: [--board DIR] and one command with its options,
// or --help or --version alone.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "maintenance/PackPass.h"
#include "maintenance/SortOrder.h"
#include "maintenance/WholeFileChanges.h"

namespace orv {

enum class MaintCommandKind { Help, Version, Check, Pack, Sort, Flag, TransferTotals };

struct MaintCommand {
  MaintCommandKind kind = MaintCommandKind::Help;
  std::filesystem::path board = ".";
  bool json = false;  // check --json
  PackItem packItem = PackItem::MarkedUsers;
  long packLimit = 0;  // the level or the days
  bool dryRun = false;
  SortOrder sortOrder = SortOrder::LevelName;
  FlagChoice flag{};
};

struct ParsedArguments {
  std::optional<MaintCommand> command;
  std::string wrong{};  // when there is no command: what is wrong, for stderr
};

ParsedArguments ParseMaintArguments(const std::vector<std::string>& arguments);

std::string MaintUsageText();
std::string MaintVersionText();

}  // namespace orv
