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
#include <functional>

#include "maintenance/PassProgress.h"
#include "session/ListedUsers.h"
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

// The listed users rewritten, and those left alone because their record
// no longer holds the name listed (the board moved its users meanwhile) or
// is gone.
struct ListedRewrite {
  int rewritten = 0;
  ListedUsers leftAlone;
};

// The same pass over the listed users only (in file order): no other record
// is written. The bar counts the listed users done.
ListedRewrite RewriteListedUsers(Session& s, PassProgress& progress, const std::string& pass, const ListedUsers& users,
                                 const std::function<void(UserRecord&)>& change);

}  // namespace orv
