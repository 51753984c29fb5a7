#include "session/BoardFiles.h"

#include "platform/ProgramEnd.h"
#include "session/AuditLog.h"
#include "session/Session.h"
#include "tui/Dialogs.h"

namespace orv {

void BoardFiles::OpenDataFiles() {
  if (!users_.Open(s_.BoardFile("USERS.BBS"), UserRecord::kSize)) s_.Fatal(ErrorNumber::UsersNotFound, users_.OpenFailure());
  CountUsers();
  if (s_.extendedLastRead) {
    if (!lastRead_.Open(s_.BoardFile("LASTREAD.BBS"), LastReadRecord::kSize)) {
      s_.Fatal(ErrorNumber::LastReadNotFound, lastRead_.OpenFailure());
    }
    CountLastRead();
  }
  if (!sysInfo_.Open(s_.BoardFile("SYSINFO.BBS"), SysInfoRecord::kSize)) {
    s_.Fatal(ErrorNumber::SysInfoNotFound, sysInfo_.OpenFailure());
  }
}

void BoardFiles::CountRecords() {
  CountUsers();
  if (s_.extendedLastRead) CountLastRead();
}

void BoardFiles::CountUsers() {
  const int users = users_.Count();
  if (users > kMaxRecords) s_.Fatal(ErrorNumber::TooManyRecords);
  s_.lastRecordNumber = users - 1;
}

void BoardFiles::CountLastRead() {
  s_.lastReadLastRecordNumber = lastRead_.Count() - 1;
  if (s_.lastReadLastRecordNumber != s_.lastRecordNumber) s_.Fatal(ErrorNumber::FileSizesDiffer);
}

void BoardFiles::ReopenUserFile() {
  if (!users_.Open(s_.BoardFile("USERS.BBS"), UserRecord::kSize)) {
    s_.Fatal(ErrorNumber::UsersNotReopened, users_.OpenFailure());
  }
}

void BoardFiles::Close() {
  users_.Close();
  lastRead_.Close();
  sysInfo_.Close();
}

void BoardFiles::Remember(int record, const UserRecord& user) { shownUser_ = {record, user}; }

void BoardFiles::Remember(int record, const LastReadRecord& lastRead) { shownLastRead_ = {record, lastRead}; }

void BoardFiles::ReadUser(int record, UserRecord& user) {
  users_.ReadAt(record, user.bytes());
  Remember(record, user);
}

void BoardFiles::ReadLastRead(int record, LastReadRecord& lastRead) {
  lastRead_.ReadAt(record, lastRead.bytes());
  Remember(record, lastRead);
}

void BoardFiles::ReadSysInfo(SysInfoRecord& sysInfo) {
  sysInfo_.ReadAt(0, sysInfo.bytes());
  shownSysInfo_ = {0, sysInfo};
}

BoardFiles::OnDisk BoardFiles::ReadBeforeWrite(int record, bool withLastRead,
                                               const LastReadRecord& lastRead) const {
  OnDisk onDisk{shownUser_.record == record ? shownUser_.bytes : UserRecord{},
                shownLastRead_.record == record ? shownLastRead_.bytes : lastRead};
  UserRecord user;
  if (users_.TryReadAt(record, user.bytes())) onDisk.user = user;
  LastReadRecord pointers;
  if (withLastRead && lastRead_.TryReadAt(record, pointers.bytes())) onDisk.lastRead = pointers;
  return onDisk;
}

bool BoardFiles::MayWriteUser(int record, const OnDisk& onDisk, bool withLastRead) {
  const bool changed =
      (shownUser_.record == record && onDisk.user.bytes() != shownUser_.bytes.bytes()) ||
      (withLastRead && shownLastRead_.record == record && onDisk.lastRead.bytes() != shownLastRead_.bytes.bytes());
  if (!changed || AskOverwriteChanged(s_.ui, "This user was changed by another program since it was shown.")) {
    return true;
  }
  if (record == s_.currentRecordNumber) {
    ReadUser(record, s_.user);
    if (s_.extendedLastRead) ReadLastRead(record, s_.lastRead);
  }
  return false;
}

bool BoardFiles::MayWriteSysInfo(const SysInfoRecord& onDisk) {
  if (shownSysInfo_.record != 0 || onDisk.bytes() == shownSysInfo_.bytes.bytes() ||
      AskOverwriteChanged(s_.ui, "SYSINFO.BBS was changed by another program since it was shown.")) {
    return true;
  }
  ReadSysInfo(s_.sysInfo);
  return false;
}

bool BoardFiles::WriteUserOrRuntimeError(int record, const UserRecord& user) {
  const OnDisk before = ReadBeforeWrite(record, false, s_.lastRead);
  if (!MayWriteUser(record, before, false)) return false;
  users_.WriteAt(record, user.bytes());
  Remember(record, user);
  LogUserChange(s_, record, before.user, user);
  return true;
}

bool BoardFiles::WriteSysInfoOrRuntimeError(const SysInfoRecord& sysInfo) {
  // Read once for the check and the log; unreadable counts as unchanged.
  SysInfoRecord before = shownSysInfo_.bytes, onDisk;
  if (sysInfo_.TryReadAt(0, onDisk.bytes())) before = onDisk;
  if (!MayWriteSysInfo(before)) return false;
  sysInfo_.WriteAt(0, sysInfo.bytes());
  shownSysInfo_ = {0, sysInfo};
  LogSysInfoChange(s_, before, sysInfo);
  return true;
}

bool BoardFiles::WriteUserRecordsOrErrorBox(int record, const UserRecord& user, const LastReadRecord& lastRead) {
  const OnDisk before = ReadBeforeWrite(record, s_.extendedLastRead, lastRead);
  if (!MayWriteUser(record, before, s_.extendedLastRead)) return false;
  if (!users_.TryWriteAt(record, user.bytes())) s_.Fatal(ErrorNumber::UsersWriteFailed);
  Remember(record, user);
  if (s_.extendedLastRead) {
    if (!lastRead_.TryWriteAt(record, lastRead.bytes())) {
      LogUserChange(s_, record, before.user, user);  // the user's record is written
      s_.Fatal(ErrorNumber::LastReadWriteFailed);
    }
    Remember(record, lastRead);
  }
  LogUserChange(s_, record, before.user, user, before.lastRead.bytes() != lastRead.bytes());
  return true;
}

void BoardFiles::AppendUserRecordsOrRuntimeError(const UserRecord& user, const LastReadRecord& lastRead) {
  const std::uint64_t usersSize = users_.Size();
  const std::uint64_t lastReadSize = s_.extendedLastRead ? lastRead_.Size() : 0;
  const char* failed = nullptr;
  if (!users_.TryWriteAt(s_.lastRecordNumber + 1, user.bytes())) {
    failed = "USERS.BBS write";
  } else if (s_.extendedLastRead && !lastRead_.TryWriteAt(s_.lastReadLastRecordNumber + 1, lastRead.bytes())) {
    failed = "LASTREAD.BBS write";
  }
  if (failed == nullptr) {
    Remember(s_.lastRecordNumber + 1, user);
    if (s_.extendedLastRead) Remember(s_.lastReadLastRecordNumber + 1, lastRead);
    LogAudit(s_, "#" + std::to_string(s_.lastRecordNumber + 1) + " added");
    return;
  }
  users_.TryTruncate(usersSize);
  if (s_.extendedLastRead) lastRead_.TryTruncate(lastReadSize);
  RaiseRuntimeError(ioerr::kWriteFailed, failed);
}

RecordFile OpenUsersForPass(Session& s) {
  RecordFile file;
  if (!file.Open(s.BoardFile("USERS.BBS"), UserRecord::kSize)) file.RaiseOpenFailure();
  return file;
}

void RunWithFilesClosed(Session& s, const std::function<void()>& command) {
  s.files.Close();
  command();
  s.files.OpenDataFiles();
}

}  // namespace orv
