#pragma once
// orv-maint's passes: the board opened as orv's start-up opens it (a stopped
// replacement completed first, unless the run writes nothing), the pass of
// the full-screen command run on it with orv-maint's views, and one summary
// line on `out`; or the pass's dry run, which lists what it would change.
#include "maint/MaintCommands.h"
#include "maint/MaintViews.h"

namespace orv {

inline constexpr int kExitRefused = 75;  // EX_TEMPFAIL: nothing changed, the reason on stderr

// The command's pass (or dry run) on its board; returns the exit code. A
// failure of the board ends it with ProgramEnd.
int RunMaintPass(const MaintCommand& command, const MaintEnvironment& environment);

// The notices on stderr, a line each; the exit code for a pass that put its
// files in place or not.
int PassOutcome(bool done, const PassNotices& notices, std::ostream& err);

// The passes and dry runs of the command table.
int PackPass(MaintPassContext& context);
int DryRunPack(MaintPassContext& context);
int SortPass(MaintPassContext& context);
int DryRunSort(MaintPassContext& context);
int FlagPass(MaintPassContext& context);
int DryRunFlag(MaintPassContext& context);
int TransferTotalsPass(MaintPassContext& context);
int DryRunTransferTotals(MaintPassContext& context);

}  // namespace orv
