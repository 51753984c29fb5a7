#include "session/BoardFiles.h"

#include <algorithm>
#include <array>

#include "platform/FaultPoint.h"
#include "platform/ProgramEnd.h"
#include "session/AuditLog.h"
#include "session/Session.h"
#include "tui/Dialogs.h"

namespace orv {

namespace {

// The lost-update dialog's texts.
constexpr const char* kUserChanged = "This user was changed by another program since it was shown.";
constexpr const char* kSysInfoChanged = "SYSINFO.BBS was changed by another program since it was shown.";

}  // namespace

void BoardFiles::OpenDataFiles() {
  const auto open = [this](Held& held) {
    return held.file.Open(s_.BoardFile(held.name), held.recordSize, FileAccess::ReadOnlyWritable);
  };
  if (!open(users_)) s_.Fatal(ErrorNumber::UsersNotFound, users_.file.OpenFailure());
  CountUsers();
  if (s_.extendedLastRead) {
    if (!open(lastRead_)) s_.Fatal(ErrorNumber::LastReadNotFound, lastRead_.file.OpenFailure());
    CountLastRead();
  }
  if (!open(sysInfo_)) s_.Fatal(ErrorNumber::SysInfoNotFound, sysInfo_.file.OpenFailure());
}

void BoardFiles::CountRecords() {
  CountUsers();
  if (s_.extendedLastRead) CountLastRead();
}

void BoardFiles::CountUsers() {
  const int users = users_.file.Count();
  if (users > kMaxRecords) s_.Fatal(ErrorNumber::TooManyRecords);
  s_.lastRecordNumber = users - 1;
}

void BoardFiles::CountLastRead() {
  s_.lastReadLastRecordNumber = lastRead_.file.Count() - 1;
  if (s_.lastReadLastRecordNumber != s_.lastRecordNumber) s_.Fatal(ErrorNumber::FileSizesDiffer);
}

void BoardFiles::Close() {
  users_.file.Close();
  lastRead_.file.Close();
  sysInfo_.file.Close();
}

bool BoardFiles::OpenWriters(std::span<Writer> writers) {
  bool replaced = false;
  for (;;) {
    bool same = true;
    for (Writer& w : writers) {
      w.file.Open(s_.BoardFile(w.held->name), w.held->recordSize, FileAccess::ReadWrite);
      if (w.file.IsOpen() && w.file.Identity() != w.held->file.Identity()) same = false;
    }
    if (same) return replaced;
    replaced = true;
    OpenDataFiles();
  }
}

void BoardFiles::Remember(int record, const UserRecord& user) { shownUser_ = {record, user}; }

void BoardFiles::Remember(int record, const LastReadRecord& lastRead) { shownLastRead_ = {record, lastRead}; }

void BoardFiles::ReadUser(int record, UserRecord& user) {
  users_.file.ReadAt(record, user.bytes());
  Remember(record, user);
}

void BoardFiles::ReadLastRead(int record, LastReadRecord& lastRead) {
  lastRead_.file.ReadAt(record, lastRead.bytes());
  Remember(record, lastRead);
}

void BoardFiles::ReadSysInfo(SysInfoRecord& sysInfo) {
  sysInfo_.file.ReadAt(0, sysInfo.bytes());
  shownSysInfo_ = {0, sysInfo};
}

void BoardFiles::ReloadCurrentRecords() {
  s_.currentRecordNumber = std::min(s_.currentRecordNumber, s_.lastRecordNumber);
  ReadUser(s_.currentRecordNumber, s_.user);
  if (s_.extendedLastRead) ReadLastRead(s_.currentRecordNumber, s_.lastRead);
}

BoardFiles::OnDisk BoardFiles::ReadBeforeWrite(int record, bool withLastRead,
                                               const LastReadRecord& lastRead) const {
  OnDisk onDisk{shownUser_.record == record ? shownUser_.bytes : UserRecord{},
                shownLastRead_.record == record ? shownLastRead_.bytes : lastRead};
  UserRecord user;
  if (users_.file.TryReadAt(record, user.bytes())) onDisk.user = user;
  LastReadRecord pointers;
  if (withLastRead && lastRead_.file.TryReadAt(record, pointers.bytes())) onDisk.lastRead = pointers;
  return onDisk;
}

bool BoardFiles::MayWriteUser(int record, const OnDisk& onDisk, bool withLastRead, bool replaced) {
  if (replaced && record > s_.lastRecordNumber) {
    ShowMessage(s_.ui, "USERS.BBS was replaced and no longer holds this user: nothing was written.");
    ReloadCurrentRecords();
    return false;
  }
  const bool changed =
      replaced || (shownUser_.record == record && onDisk.user.bytes() != shownUser_.bytes.bytes()) ||
      (withLastRead && shownLastRead_.record == record && onDisk.lastRead.bytes() != shownLastRead_.bytes.bytes());
  if (!changed || AskOverwriteChanged(s_.ui, kUserChanged)) return true;
  if (record == s_.currentRecordNumber || replaced) ReloadCurrentRecords();
  return false;
}

bool BoardFiles::MayWriteSysInfo(const SysInfoRecord& onDisk, bool replaced) {
  const bool changed = replaced || (shownSysInfo_.record == 0 && onDisk.bytes() != shownSysInfo_.bytes.bytes());
  if (!changed || AskOverwriteChanged(s_.ui, kSysInfoChanged)) return true;
  ReadSysInfo(s_.sysInfo);
  return false;
}

bool BoardFiles::WriteUserOrRuntimeError(int record, const UserRecord& user) {
  std::array<Writer, 1> writers{Writer{&users_, {}}};
  const bool replaced = OpenWriters(writers);
  RecordFile& file = writers[0].file;
  if (!file.IsOpen()) file.RaiseOpenFailure();
  const OnDisk before = ReadBeforeWrite(record, false, s_.lastRead);
  if (!MayWriteUser(record, before, false, replaced)) return false;
  file.WriteAt(record, user.bytes());
  Remember(record, user);
  LogUserChange(s_, record, before.user, user);
  return true;
}

bool BoardFiles::WriteSysInfoOrRuntimeError(const SysInfoRecord& sysInfo) {
  std::array<Writer, 1> writers{Writer{&sysInfo_, {}}};
  const bool replaced = OpenWriters(writers);
  RecordFile& file = writers[0].file;
  if (!file.IsOpen()) file.RaiseOpenFailure();
  // Read once for the check and the log; unreadable counts as unchanged.
  SysInfoRecord before = shownSysInfo_.bytes, onDisk;
  if (sysInfo_.file.TryReadAt(0, onDisk.bytes())) before = onDisk;
  if (!MayWriteSysInfo(before, replaced)) return false;
  file.WriteAt(0, sysInfo.bytes());
  shownSysInfo_ = {0, sysInfo};
  LogSysInfoChange(s_, before, sysInfo);
  return true;
}

bool BoardFiles::WriteUserRecordsOrErrorBox(int record, const UserRecord& user, const LastReadRecord& lastRead) {
  std::array<Writer, 2> writers{Writer{&users_, {}}, Writer{&lastRead_, {}}};
  const bool replaced = OpenWriters(std::span(writers).first(s_.extendedLastRead ? 2 : 1));
  RecordFile &usersFile = writers[0].file, &lastReadFile = writers[1].file;
  const OnDisk before = ReadBeforeWrite(record, s_.extendedLastRead, lastRead);
  if (!MayWriteUser(record, before, s_.extendedLastRead, replaced)) return false;
  if (!usersFile.TryWriteAt(record, user.bytes())) s_.Fatal(ErrorNumber::UsersWriteFailed);
  Remember(record, user);
  if (s_.extendedLastRead) {
    if (!lastReadFile.TryWriteAt(record, lastRead.bytes())) {
      LogUserChange(s_, record, before.user, user);  // the user's record is written
      s_.Fatal(ErrorNumber::LastReadWriteFailed);
    }
    Remember(record, lastRead);
  }
  LogUserChange(s_, record, before.user, user, before.lastRead.bytes() != lastRead.bytes());
  return true;
}

void BoardFiles::AppendUserRecordsOrRuntimeError(const UserRecord& user, const LastReadRecord& lastRead) {
  std::array<Writer, 2> writers{Writer{&users_, {}}, Writer{&lastRead_, {}}};
  OpenWriters(std::span(writers).first(s_.extendedLastRead ? 2 : 1));
  RecordFile &usersFile = writers[0].file, &lastReadFile = writers[1].file;
  if (!usersFile.IsOpen()) usersFile.RaiseOpenFailure();
  if (s_.extendedLastRead && !lastReadFile.IsOpen()) lastReadFile.RaiseOpenFailure();
  const std::uint64_t usersSize = usersFile.Size();
  const std::uint64_t lastReadSize = s_.extendedLastRead ? lastReadFile.Size() : 0;
  const int record = s_.lastRecordNumber + 1;
  // LASTREAD.BBS first: a stop between the two leaves it one record longer,
  // a copy of the record before it, which start-up removes again
  // (CutBackStoppedAddition); USERS.BBS one record longer could not be told
  // from a user the board added.
  const char* failed = nullptr;
  if (s_.extendedLastRead && !lastReadFile.TryWriteAt(s_.lastReadLastRecordNumber + 1, lastRead.bytes())) {
    failed = "LASTREAD.BBS write";
  }
  FaultPoint("add-user-lastread-appended");
  if (failed == nullptr && !usersFile.TryWriteAt(record, user.bytes())) failed = "USERS.BBS write";
  if (failed == nullptr) {
    Remember(record, user);
    s_.lastRecordNumber = record;
    if (s_.extendedLastRead) Remember(++s_.lastReadLastRecordNumber, lastRead);
    LogAudit(s_, "#" + std::to_string(record) + " added");
    return;
  }
  usersFile.TryTruncate(usersSize);
  if (s_.extendedLastRead) lastReadFile.TryTruncate(lastReadSize);
  RaiseRuntimeError(ioerr::kWriteFailed, failed);
}

RecordFile OpenUsersForPass(Session& s, FileAccess access) {
  RecordFile file;
  if (!file.Open(s.BoardFile("USERS.BBS"), UserRecord::kSize, access)) file.RaiseOpenFailure();
  return file;
}

void RunWithFilesClosed(Session& s, const std::function<void()>& command) {
  s.files.Close();
  command();
  s.files.OpenDataFiles();
}

}  // namespace orv
