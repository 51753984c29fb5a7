#pragma once
// The pass of the two commands that change every user record where it
// stands: USERS.BBS read in blocks of records, each record changed, the
// block read again (a record the board wrote meanwhile is changed as it now
// is) and written back at its place in one write, with a progress bar;
// LASTREAD.BBS is not touched. A stop midway leaves the blocks before the
// current one changed and the rest as they were.
#include <functional>

#include "session/Session.h"

namespace orv {

struct ProgressBarPlace {
  int row, column, width;
  std::uint8_t attr;
};

// Runs change on every record of USERS.BBS in file order; after each block
// the bar shows the records done out of total. A file that cannot be opened
// ends the program with the run-time report.
void RewriteEveryUser(Session& s, const ProgressBarPlace& bar, long total,
                      const std::function<void(UserRecord&)>& change);

}  // namespace orv
