#pragma once
// One orv-maint command as its command line gave it: the kind, the board and
// the command's own choices.
#include <filesystem>

#include "maintenance/PackPass.h"
#include "maintenance/SortOrder.h"
#include "maintenance/WholeFileChanges.h"

namespace orv {

// Every kind has its entry in the command table (maint/MaintCommands), in
// this order; `Count` is the number of kinds, which the table is checked
// against when it compiles.
enum class MaintCommandKind { Check, Pack, Sort, Flag, TransferTotals, Restore, Count };

struct MaintCommand {
  MaintCommandKind kind = MaintCommandKind::Check;
  std::filesystem::path board = ".";
  bool quiet = false;   // no summary line on stdout
  bool dryRun = false;  // what the pass would change, nothing written
  bool json = false;    // check --json
  PackItem packItem = PackItem::MarkedUsers;
  long packLimit = 0;  // the level or the days
  bool packChosen = false;
  SortOrder sortOrder = SortOrder::LevelName;
  bool sortChosen = false;
  FlagChoice flag{};
  bool flagChosen = false;
  int generation = 1;  // restore --generation
  bool force = false;  // restore --force
};

}  // namespace orv
