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
//
// Each block's re-read, compare and write happen under the file's lease
// where one can be had (no other program holds USERS.BBS open, the file is
// this user's): a program's open meanwhile waits until the block is written.
// Where not, the window left is that of the one write. Before each write the
// name is looked at: when another program has put a new USERS.BBS in place,
// the pass stops, as its writes would go to the file no longer named so.
#include <functional>
#include <string>
#include <vector>

#include "maintenance/PassProgress.h"
#include "session/Session.h"

namespace orv {

struct Rewritten {
  int records = 0;       // rewritten, in the file the pass opened
  int total = 0;         // the records the pass set out to rewrite
  bool replaced = false;  // USERS.BBS was replaced meanwhile: the pass stopped
};

// Runs change on every record of USERS.BBS in file order, as the board's
// files count them when the pass starts, and says how many it rewrote
// (fewer when another program shortens the file meanwhile, or replaces it);
// after each block the bar shows the records done, out of the last record
// number. A file that cannot be opened ends the program with the run-time
// report. `pass` names the pass in the ORV.LOG line of a stop, which the
// pass writes itself.
Rewritten RewriteEveryUser(Session& s, PassProgress& progress, const std::string& pass,
                           const std::function<void(UserRecord&)>& change);

// What the pass says when another program replaced USERS.BBS under it.
std::vector<std::string> ReplacedDuringRewriteLines(const Rewritten& rewritten);

}  // namespace orv
