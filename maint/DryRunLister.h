#pragma once
// The one lister of orv-maint's dry runs: every user the pass would change,
// "record: name" (with what would happen to the user, where that says more),
// then a summary line "PASS, dry run: N of M records would be CHANGED".
// Nothing is written to the board.
#include <functional>
#include <string>

#include "data/UserRecord.h"
#include "maint/MaintCommands.h"
#include "session/Session.h"

namespace orv {

class DryRunLister {
 public:
  explicit DryRunLister(const MaintPassContext& context) : context_(context) {}
  // A user the pass would change; `what` is said after the name in brackets.
  void Would(int record, const UserRecord& user, const std::string& what = "");
  long Listed() const { return listed_; }
  // The summary line (left out when quiet); returns the exit code 0.
  int Summary(const std::string& pass, int records, const char* changed);

 private:
  const MaintPassContext& context_;
  long listed_ = 0;
};

// Every user of the board's USERS.BBS in file order, read as the passes
// read it; returns the number of records.
int ForEveryUser(Session& s, const std::function<void(int record, const UserRecord& user)>& visit);

}  // namespace orv
