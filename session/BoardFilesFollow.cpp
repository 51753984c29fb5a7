#include <algorithm>
#include <cstdlib>

#include "data/RecordBlockReader.h"
#include "session/BoardFiles.h"
#include "session/Session.h"

namespace orv {

BoardFiles::Followed BoardFiles::FollowChanges(const FileChanges& changes) {
  const bool users = changes.Touches(users_.name);
  const bool lastRead = extendedLastRead_ && changes.Touches(lastRead_.name);
  const bool sysInfo = changes.Touches(sysInfo_.name);
  Followed followed{users || lastRead || sysInfo, {}};
  if (sysInfo) {
    FollowReplacement(sysInfo_);
    SysInfoRecord record;
    if (sysInfo_.file.TryReadAt(0, record.bytes())) {
      s_.viewer.sysInfo = record;
      shownSysInfo_ = {0, record};
    }
  }
  if (!users && !lastRead) return followed;
  // Both names opened for these reads alone; one that does not open leaves
  // the values as they were.
  bool usersReplaced = false;
  if (OpenByName(users_, &usersReplaced, HeldAccess()) &&
      (!extendedLastRead_ || OpenByName(lastRead_, nullptr, HeldAccess())) && FollowCounts()) {
    if (usersReplaced) followed.userGone = FollowUser();
    FollowCurrentRecords();
  }
  CloseUserFiles();
  return followed;
}

// SYSINFO.BBS, held open, again when its name now leads to another file,
// opened with the start-up checks. It is opened for reading only: closing a
// file opened for writing is itself a change the watch reports, which would
// wake the viewer again.
void BoardFiles::FollowReplacement(Held& held) {
  const std::filesystem::path path = File(held.name);
  if (IdentityOf(path) == held.file.Identity()) return;
  RecordFile now;
  if (now.Open(path, held.recordSize, HeldAccess()) && now.Identity() != held.file.Identity()) {
    held.file = std::move(now);
    held.identity = held.file.Identity();
  }
}

// The counts again, the current record clamped to the last. While the pair
// is out of step (the board between its two appends, or between the renames
// of its two files), the shorter file bounds the records shown, so that the
// viewer reads nothing past the end of either. An empty file, or more
// records than the program handles, leaves the counts as they were.
bool BoardFiles::FollowCounts() {
  const int users = users_.file.Count();
  const int pointers = extendedLastRead_ ? lastRead_.file.Count() : users;
  const int both = std::min(users, pointers);
  if (both < 1 || std::max(users, pointers) > kMaxRecords) return false;
  lastRecordNumber_ = both - 1;
  if (extendedLastRead_) lastReadLastRecordNumber_ = pointers - 1;
  KeepWithinCount(s_.viewer);
  return true;
}

std::string BoardFiles::FollowUser() {
  const int shown = shownUser_.record;
  if (shown < 0 || shown != s_.viewer.currentRecordNumber) return {};
  const std::string name = shownUser_.bytes.Name();
  UserRecord now;
  if (shown <= lastRecordNumber_ && users_.file.TryReadAt(shown, now.bytes()) && now.Name() == name) return {};
  int best = -1;
  RecordBlockReader records(users_.file, {.records = lastRecordNumber_ + 1, .failure = ReadFailure::EndsTheRecords});
  UserRecord candidate;
  while (const auto record = records.Next()) {
    candidate.Assign(record->bytes);
    if (candidate.NameView() != name) continue;
    if (best < 0 || std::abs(record->number - shown) < std::abs(best - shown)) best = record->number;
  }
  if (best < 0) return name;
  s_.viewer.currentRecordNumber = best;
  return {};
}

void BoardFiles::FollowCurrentRecords() {
  const int record = s_.viewer.currentRecordNumber;
  UserRecord user;
  if (users_.file.TryReadAt(record, user.bytes())) {
    s_.viewer.user = user;
    Remember(record, user);
  }
  LastReadRecord pointers;
  if (extendedLastRead_ && lastRead_.file.TryReadAt(record, pointers.bytes())) {
    s_.viewer.lastRead = pointers;
    Remember(record, pointers);
  }
}

}  // namespace orv
