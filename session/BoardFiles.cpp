#include "session/BoardFiles.h"

#include "platform/ProgramEnd.h"
#include "session/Session.h"

namespace orv {

namespace {

std::string Reason(const RecordFile& file) {
  return file.path().filename().string() + ": " + file.openError().message();
}

}  // namespace

void BoardFiles::OpenDataFiles() {
  if (!users_.Open(s_.BoardFile("USERS.BBS"), UserRecord::kSize)) s_.Fatal(ErrorNumber::UsersNotFound, Reason(users_));
  const int users = users_.Count();
  if (users > kMaxRecords) s_.Fatal(ErrorNumber::TooManyRecords);
  s_.lastRecordNumber = users - 1;
  if (s_.extendedLastRead) {
    if (!lastRead_.Open(s_.BoardFile("LASTREAD.BBS"), LastReadRecord::kSize)) {
      s_.Fatal(ErrorNumber::LastReadNotFound, Reason(lastRead_));
    }
    s_.lastReadLastRecordNumber = lastRead_.Count() - 1;
    if (s_.lastReadLastRecordNumber != s_.lastRecordNumber) s_.Fatal(ErrorNumber::FileSizesDiffer);
  }
  if (!sysInfo_.Open(s_.BoardFile("SYSINFO.BBS"), SysInfoRecord::kSize)) {
    s_.Fatal(ErrorNumber::SysInfoNotFound, Reason(sysInfo_));
  }
}

void BoardFiles::ReopenUserFile() {
  if (!users_.Open(s_.BoardFile("USERS.BBS"), UserRecord::kSize)) {
    s_.Fatal(ErrorNumber::UsersNotReopened, Reason(users_));
  }
}

void BoardFiles::Close() {
  users_.Close();
  lastRead_.Close();
  sysInfo_.Close();
}

void BoardFiles::ReadUser(int record, UserRecord& user) { users_.ReadAt(record, user.bytes()); }

void BoardFiles::ReadLastRead(int record, LastReadRecord& lastRead) { lastRead_.ReadAt(record, lastRead.bytes()); }

void BoardFiles::ReadSysInfo(SysInfoRecord& sysInfo) { sysInfo_.ReadAt(0, sysInfo.bytes()); }

void BoardFiles::WriteUserOrRuntimeError(int record, const UserRecord& user) { users_.WriteAt(record, user.bytes()); }

void BoardFiles::WriteSysInfoOrRuntimeError(const SysInfoRecord& sysInfo) { sysInfo_.WriteAt(0, sysInfo.bytes()); }

void BoardFiles::WriteUserRecordsOrErrorBox(int record, const UserRecord& user, const LastReadRecord& lastRead) {
  if (!users_.TryWriteAt(record, user.bytes())) s_.Fatal(ErrorNumber::UsersWriteFailed);
  if (s_.extendedLastRead && !lastRead_.TryWriteAt(record, lastRead.bytes())) {
    s_.Fatal(ErrorNumber::LastReadWriteFailed);
  }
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
  if (failed == nullptr) return;
  users_.TryTruncate(usersSize);
  if (s_.extendedLastRead) lastRead_.TryTruncate(lastReadSize);
  RaiseRuntimeError(ioerr::kWriteFailed, failed);
}

void RunWithFilesClosed(Session& s, const std::function<void()>& command) {
  s.files.Close();
  command();
  s.files.OpenDataFiles();
}

}  // namespace orv
