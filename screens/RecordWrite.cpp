/*
 * Stores the user record first and the last-read record second, under one record number, which
 * keeps the two files matched by position.
 */
#include "screens/RecordWrite.h"

namespace orv {

namespace {
constexpr int kUsersWriteError = 3, kLastReadWriteError = 8;
}

void WriteUserRecords(Session& s, int recordNumber, const UserRecord& record) {
  if (!s.usersFile.TryWriteAt(recordNumber, record.bytes())) s.Error(kUsersWriteError, true);
  if (s.extendedLastRead && !s.lastReadFile.TryWriteAt(recordNumber, s.lastRead.bytes())) {
    s.Error(kLastReadWriteError, true);
  }
}

}  // namespace orv
