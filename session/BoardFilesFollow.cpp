#include "session/BoardFiles.h"
#include "session/Session.h"

namespace orv {

bool BoardFiles::FollowChanges(const FileChanges& changes) {
  const bool users = changes.Touches("USERS.BBS");
  const bool lastRead = s_.extendedLastRead && changes.Touches("LASTREAD.BBS");
  const bool sysInfo = changes.Touches("SYSINFO.BBS");
  if (users) FollowReplacement(users_, "USERS.BBS", UserRecord::kSize);
  if (lastRead) FollowReplacement(lastRead_, "LASTREAD.BBS", LastReadRecord::kSize);
  if (sysInfo) {
    FollowReplacement(sysInfo_, "SYSINFO.BBS", SysInfoRecord::kSize);
    SysInfoRecord record;
    if (sysInfo_.TryReadAt(0, record.bytes())) {
      s_.sysInfo = record;
      shownSysInfo_ = {0, record};
    }
  }
  if ((users || lastRead) && FollowCounts()) FollowCurrentRecords();
  return users || lastRead || sysInfo;
}

// Looked at for reading only: closing a file opened for writing is itself a
// change the watch reports, which would wake the viewer again.
void BoardFiles::FollowReplacement(RecordFile& file, const char* dosName, std::size_t recordSize) {
  const std::filesystem::path path = s_.BoardFile(dosName);
  RecordFile now;
  if (!now.Open(path, recordSize, FileAccess::ReadOnly) || now.Identity() == file.Identity()) return;
  RecordFile held;
  if (held.Open(path, recordSize) && held.Identity() == now.Identity()) file = std::move(held);
}

// The counts of a pair in step, with at least one user and no more than the
// program handles; otherwise the files are between two writes of the board.
bool BoardFiles::FollowCounts() {
  const int users = users_.Count();
  if (users < 1 || users > kMaxRecords) return false;
  if (s_.extendedLastRead && lastRead_.Count() != users) return false;
  s_.lastRecordNumber = users - 1;
  if (s_.extendedLastRead) s_.lastReadLastRecordNumber = users - 1;
  s_.currentRecordNumber = std::min(s_.currentRecordNumber, s_.lastRecordNumber);
  return true;
}

void BoardFiles::FollowCurrentRecords() {
  UserRecord user;
  if (users_.TryReadAt(s_.currentRecordNumber, user.bytes())) {
    s_.user = user;
    Remember(s_.currentRecordNumber, user);
  }
  LastReadRecord pointers;
  if (s_.extendedLastRead && lastRead_.TryReadAt(s_.currentRecordNumber, pointers.bytes())) {
    s_.lastRead = pointers;
    Remember(s_.currentRecordNumber, pointers);
  }
}

}  // namespace orv
