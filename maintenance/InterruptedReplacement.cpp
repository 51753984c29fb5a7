/*
 * Settles what a stopped replacement left in the board's directory: a marked one is carried to its
 * end, an unmarked one has its temporaries removed.
 */
#include "maintenance/InterruptedReplacement.h"

#include "maintenance/MarkedReplacement.h"
#include "tui/Dialogs.h"

namespace orv {

namespace {

// "A" or "A and B".
std::string Names(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : " and ") + names[i];
  return text;
}

}  // namespace

void CompleteInterruptedReplacement(Session& s) {
  if (ReplacementMarked(s.board.Directory())) {
    const std::vector<std::string> completed = CompleteMarkedReplacement(s.board.Directory());
    ShowMessage(s.ui, "Interrupted replacement of " + Names(completed) + " completed");
    return;
  }
  // Reached only without a mark, so files that a marked replacement may still need are not removed
  // here.
  const std::vector<std::string> removed = RemoveUnmarkedTemporaries(s.board.Directory());
  if (!removed.empty()) ShowMessage(s.ui, "Removed " + Names(removed) + " left by a stopped pack or sort");
}

}  // namespace orv
