#pragma once
// One pass of the Sort menu: USERS.BBS read for the sort keys, sorted in
// one of four orders, record 0 (the sysop's own) staying first, then
// USERS.BBS and LASTREAD.BBS written in the new order and put in place.
#include <string>
#include <vector>

#include "maintenance/SortOrder.h"
#include "replacement/PairPass.h"
#include "replacement/PassProgress.h"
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

}  // namespace orv
