#pragma once
// The viewer's own state: which record it shows and its copies of that
// user's records and of the system record. Commands on the shown user change
// these copies and write them back through the board's files.
#include <functional>

#include "data/CompanionRecords.h"
#include "data/UserRecord.h"
#include "platform/Console.h"

namespace orv {

struct ViewerState {
  int currentRecordNumber = 0;
  UserRecord user;
  LastReadRecord lastRead;
  SysInfoRecord sysInfo;
  // The key the viewer's dispatcher read last.
  Key commandKey;
  // F12 was pressed: the next key counts as an Alt key.
  bool altLayer = false;
  // Whether a user matches the last search of the run (none before the
  // first), and whether row 24 says that stepping through it found none.
  std::function<bool(const UserRecord&)> lastSearch;
  bool stepNoticeShown = false;
};

}  // namespace orv
