#pragma once
// Alt-F4 Sort: rewrites USERS.BBS (and LASTREAD.BBS in the same order) in
// one of four orders, record 0 (the sysop's own) staying first, through the
// Sort menu, which stays until the sysop leaves it. Runs with the viewer's
// files closed.
#include <string>
#include <vector>

#include "maintenance/PairPass.h"
#include "maintenance/PassProgress.h"
#include "maintenance/SortOrder.h"
#include "session/CommandResult.h"
#include "session/Session.h"

namespace orv {

// What the pass shows as it goes: the full-screen command's window, or
// orv-maint's stderr. The progress counts the records read, then written;
// the window closes when the pass is over (Over), before its notices.
class SortView : public PassProgress, public PairPassView {
 public:
  // A phase begins: reading, sorting, writing.
  virtual void Phase(const char* heading, bool blockCursor) = 0;
  // Every record is written; the new files go to the disk next.
  virtual void Written() = 0;
};

// The pass shown through `view`; true when the new files are in place.
bool RunSortPass(Session& s, SortView& view, SortOrder order);
// The order as ORV.LOG names it ("security level, name").
const char* SortOrderName(SortOrder order);

// The menu and its passes; the viewer keeps its record number.
CommandResult SortUsers(Session& s);

}  // namespace orv
