#pragma once
// The pass of the two commands that change every user record where it
// stands: USERS.BBS read in blocks of records, each record changed, the
// block read again (a record the board wrote meanwhile is changed as it now
// is) and written back at its place in one write, with a progress bar;
// LASTREAD.BBS is not touched. A stop midway leaves the blocks before the
// current one changed and the rest as they were; running the pass again
// completes it. SIGTERM, SIGHUP and SIGINT (Ctrl-C under orv-maint) wait for
// the end of the block being written: the pass then ends, ORV.LOG says after
// how many records, and the signal ends the program.
#include <functional>

#include "maintenance/PassProgress.h"
#include "session/Session.h"

namespace orv {

// Runs change on every record of USERS.BBS in file order, as the board's
// files count them when the pass starts, and returns how many it rewrote
// (fewer when another program shortens the file meanwhile); after each
// block the bar shows the records done, out of the last record number. A
// file that cannot be opened ends the program with the run-time report.
// `pass` names the pass in the ORV.LOG line of a stop.
int RewriteEveryUser(Session& s, PassProgress& progress, const std::string& pass,
                     const std::function<void(UserRecord&)>& change);

}  // namespace orv
