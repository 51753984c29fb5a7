/*
 * Opens USERS.BBS in records of UserRecord::kSize bytes and returns the open file by value to the
 * caller.
 */
#include "reports/ReportPass.h"

#include "platform/ProgramEnd.h"

namespace orv {

RecordFile OpenUsersForReport(Session& s) {
  RecordFile file;
  if (!file.Open(s.BoardFile("USERS.BBS"), UserRecord::kSize)) {
    RaiseRuntimeError(RuntimeErrorFromErrno(file.openError().value()), "USERS.BBS open");
  }
  return file;
}

}  // namespace orv
