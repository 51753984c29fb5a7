#pragma once
// Start-up's part of replacing USERS.BBS and LASTREAD.BBS: before the board's
// files are opened, what a stop left of a replacement is settled. A marked
// replacement is completed. Without a marker the pair is judged as a whole:
// new files whose targets are gone were cut off in the middle of their
// renames (by this program's passes or by another program that erases each
// target before renaming) and are put in place; those of a pass that never
// reached its replacement, beside both targets, are removed; new files a
// marker does not name are judged so once its replacement is complete. A new file whose
// target is missing is never removed. What was done is said in one line, in
// a message box over the main frame (the terminal is the program's by then,
// so the sysop reads it at once rather than on the screen left behind after
// the end).
#include <filesystem>
#include <string>
#include <vector>

#include "replacement/MarkedReplacement.h"
#include "session/Session.h"

namespace orv {

struct SettledReplacement {
  bool marked = false;                  // a marker was found
  std::vector<std::string> completed;   // targets put in place
  std::vector<std::string> removed;     // new files of a pass that never reached its replacement
  std::string notCompleted;             // the marked replacement was void: the target changed after the stop
  std::vector<std::string> restored;    // ... and the targets whose old file was swapped back
  std::vector<std::string> outOfStep;   // the marked pair is out of step: nothing was touched (what each file holds)
};

// The settling itself, on the files of the board directory; a failed rename
// or erase ends the program with the run-time report.
SettledReplacement SettleInterruptedReplacementOrRuntimeError(const std::filesystem::path& board);

// What the settling would do, decided without touching a file: with a
// marker, the marked replacement is completed; without one, the new files
// named in `completed` are put in place of their targets, those in `removed`
// removed, and those in `leftAlone` (beside a missing LASTREAD.BBS) kept.
struct SettlingPlan {
  bool marked = false;
  MarkedJudgement judgement;  // with a marker
  std::vector<std::string> completed, removed, leftAlone;
};
SettlingPlan PlanInterruptedReplacement(const std::filesystem::path& board);

// Settles and removes the program's own temporary leftovers, each thing
// done said (Services::Say: a message box, or orv-maint's stderr). A pair
// left out of step ends the program with fatal error 25, naming each file
// and what it holds; the files are kept for the sysop.
void CompleteInterruptedReplacement(Session& s);

}  // namespace orv
