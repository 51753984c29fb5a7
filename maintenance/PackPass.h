#pragma once
// One removal pass of the Pack menu: USERS.BBS (and LASTREAD.BBS in step)
// read once in file order, the kept users copied to the new files, the
// removed ones listed in a window over the whole screen, then the new files
// put in place and the count reported. Users with No-Kill are always kept.
#include <string>
#include <vector>

#include "replacement/PairPass.h"
#include "session/Session.h"

namespace orv {

enum class PackItem { MarkedUsers = 1, ByLevel, ByDays };

// What the pass shows as it goes: the full-screen command's window over the
// whole screen, or orv-maint's stderr; the notices are written into it.
class PackView : public PairPassView {
 public:
  // The number of the record just read, every few records.
  virtual void WriteCount(int record) = 0;
  // A removed user, with the level or the days absent that removed them.
  virtual void WriteRemoved(int record, const UserRecord& user, const std::string& figure) = 0;
  // Every record is read; the new files go to the disk next.
  virtual void EndList() = 0;
  // The new files are in place: `deleted` users removed, out of the last
  // record number of the old file.
  virtual void WriteReport(long deleted, int lastRecordNumber) = 0;
  // A lease broke as the list was written: it ends there.
  void Abandoned() final { EndList(); }
};

// The pass as ORV.LOG names it ("level 10 and below").
std::string PassDescription(PackItem item, long limit);
// Whether the pass removes the user; limit is the level or the number of days.
bool PackRemoves(PackItem item, long limit, const UserRecord& user, const ClockReading& today);

// The pass shown through `view`; true when the new files are in place.
bool RunPackPass(Session& s, PackView& view, PackItem item, long limit);

// The pass in its window, its report and the wait for Enter or Esc.
void RunRemovalPass(Session& s, PackItem item, long limit);

}  // namespace orv
