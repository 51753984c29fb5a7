#pragma once
// A kept generation of the pair put back in place of the board's USERS.BBS
// and LASTREAD.BBS: a pass like pack and sort (the same leases, exchange and
// checks), whose new files are copies of the generation's, so that the
// current pair becomes a generation in turn and the restore can itself be
// undone. It refuses when the board changed the current pair after the pass
// it undoes (the pair is not as that pass wrote it), unless forced.
#include <optional>
#include <string>
#include <vector>

#include "replacement/PairPass.h"
#include "replacement/PassGenerations.h"
#include "session/Session.h"

namespace orv {

struct RestoreChoice {
  int generation = 1;
  bool force = false;  // put back even over the board's later changes
};

struct RestoreOutcome {
  bool done = false;
  // Refused: the users the board changed since the pass that is undone.
  ChangedSinceLastPass changedSince;
  int records = 0;  // the records put back
};

// Where the generations are kept: beside the pair's files, in the directory
// the passes work in.
std::filesystem::path GenerationDirectory(const Session& s);

// Why the generation cannot be put back on this board; empty when it can.
std::vector<std::string> GenerationUnusableLines(const Session& s, int generation);
// "Pack (level 10 and below): 3 of 7 records removed, on 2027-01-03 18:40":
// the pass that replaced the generation; empty when no record says.
std::string PassUndoneText(const PassGeneration& generation);
// The refusal's first lines: what changed since the pass.
std::vector<std::string> ChangedSinceLines(const std::string& pass, const ChangedSinceLastPass& changed);

// The board's pair now against what the last pass wrote, read without the
// pass's leases (a dry run, a confirmation); none when no record says.
std::optional<ChangedSinceLastPass> BoardChangedSinceLastPass(const Session& s);

RestoreOutcome RunRestorePass(Session& s, PairPassView& view, RestoreChoice choice);

}  // namespace orv
