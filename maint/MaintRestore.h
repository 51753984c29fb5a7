#pragma once
// orv-maint restore: a kept generation of the pair put back (maintenance/
// RestorePass), or with --dry-run what would be put back and whether the
// board changed the pair since the pass it undoes.
#include "maint/MaintCommands.h"

namespace orv {

int RestorePass(MaintPassContext& context);
// check's list of the generations kept, a line each ("kept: generation 1:
// USERS.BK1 LASTREAD.BK1 PASS.BK1, the pair before ..."): no problems.
std::string KeptGenerationLines(const std::filesystem::path& board);
int DryRunRestore(MaintPassContext& context);

}  // namespace orv
