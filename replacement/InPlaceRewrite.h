#pragma once
// The pass of the commands that change user records where they stand:
// USERS.BBS read in blocks of records, each record changed, the block read
// again (a record the board wrote meanwhile is changed as it now is) and the
// changed records written back at their place, one write for each run of
// them, with a progress bar; LASTREAD.BBS is not touched. A stop midway
// leaves the blocks before the current one changed and the rest as they
// were; running the pass again completes it. SIGTERM, SIGHUP and SIGINT
// (Ctrl-C under orv-maint) wait for the end of the block being written: the
// pass then ends, ORV.LOG says after how many records (or listed users), and
// the signal ends the program.
//
// Each block's re-read, compare and write happen under the file's lease
// where one can be had (no other program holds USERS.BBS open, the file is
// this user's): a program's open meanwhile waits until the block is written.
// Where not, the window left is that of the one write. Before each write the
// name is looked at: when another program has put a new USERS.BBS in place,
// the pass stops, as its writes would go to the file no longer named so, and
// logs how far it came.
#include <functional>
#include <string>
#include <vector>

#include "replacement/PassProgress.h"
#include "session/ListedUsers.h"
#include "session/Session.h"

namespace orv {

// What an in-place pass did: the records rewritten, and (over listed users)
// those left alone because their record no longer holds the name listed
// (the board moved its users meanwhile) or is gone. When another program
// replaced USERS.BBS meanwhile, the pass stopped after `reached` of the
// `total` records (or listed users) it set out to go through, all of them
// written to the file it replaced.
struct RewriteOutcome {
  int rewritten = 0;
  ListedUsers leftAlone;
  bool replaced = false;
  long reached = 0, total = 0;
};

// Runs change on every record of USERS.BBS in file order, as the board's
// files count them when the pass starts (fewer are rewritten when another
// program shortens the file meanwhile); after each block the bar shows the
// records done, out of the last record number. A file that cannot be opened
// ends the program with the run-time report. `pass` names the pass in the
// ORV.LOG line of a stop.
RewriteOutcome RewriteEveryUser(Session& s, PassProgress& progress, const std::string& pass,
                                const std::function<void(UserRecord&)>& change);

// What the pass says when another program replaced USERS.BBS under it.
std::vector<std::string> ReplacedDuringRewriteLines(const RewriteOutcome& outcome);

// The same pass over the listed users only (in file order): no other record
// is written. The bar counts the listed users done.
RewriteOutcome RewriteListedUsers(Session& s, PassProgress& progress, const std::string& pass,
                                  const ListedUsers& users, const std::function<void(UserRecord&)>& change);

}  // namespace orv
