#include "session/BoardFiles.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/DosName.h"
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

std::filesystem::path BoardFiles::File(const char* dosName) const { return FindDosName(directory_, dosName); }

void BoardFiles::ReadConfig() {
  RecordFile file;
  if (!file.Open(File("CONFIG.BBS"), BbsConfig::kSize, FileAccess::ReadOnly)) {
    s_.Fatal(ErrorNumber::BoardConfigNotFound, file.OpenFailure());
  }
  file.ReadAt(0, config_.bytes());
}

FileAccess BoardFiles::HeldAccess() const {
  return s_.ReadOnly() ? FileAccess::ReadOnly : FileAccess::ReadOnlyWritable;
}

void BoardFiles::OpenDataFiles() {
  const auto open = [this](Held& held) { return held.file.Open(File(held.name), held.recordSize, HeldAccess()); };
  if (!open(users_)) s_.Fatal(ErrorNumber::UsersNotFound, users_.file.OpenFailure());
  CountUsers();
  if (extendedLastRead_) {
    if (!open(lastRead_)) s_.Fatal(ErrorNumber::LastReadNotFound, lastRead_.file.OpenFailure());
    CountLastRead();
  }
  if (!open(sysInfo_)) s_.Fatal(ErrorNumber::SysInfoNotFound, sysInfo_.file.OpenFailure());
}

void BoardFiles::CountRecords() {
  CountUsers();
  if (extendedLastRead_) CountLastRead();
}

void BoardFiles::CountUsers() { CountUsersOf(users_.file); }

void BoardFiles::CountUsersOf(const RecordFile& file) {
  const int users = file.Count();
  if (users > kMaxRecords) s_.Fatal(ErrorNumber::TooManyRecords);
  lastRecordNumber_ = users - 1;
}

void BoardFiles::CountLastRead() {
  lastReadLastRecordNumber_ = lastRead_.file.Count() - 1;
  if (lastReadLastRecordNumber_ != lastRecordNumber_) s_.Fatal(ErrorNumber::FileSizesDiffer);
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
      w.file.Open(File(w.held->name), w.held->recordSize, FileAccess::ReadWrite);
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

void BoardFiles::KeepWithinCount(ViewerState& viewer) const {
  viewer.currentRecordNumber = std::max(0, std::min(viewer.currentRecordNumber, lastRecordNumber_));
}

void BoardFiles::ReloadCurrentRecords(ViewerState& viewer) {
  KeepWithinCount(viewer);
  ReadUser(viewer.currentRecordNumber, viewer.user);
  if (extendedLastRead_) ReadLastRead(viewer.currentRecordNumber, viewer.lastRead);
}

void BoardFiles::Lend(ViewerState& viewer, const std::function<void()>& pass, Lending lending) {
  CountRecords();
  if (lending == Lending::UserFilesClosed) {
    users_.file.Close();
    lastRead_.file.Close();
  }
  pass();
  OpenDataFiles();
  KeepWithinCount(viewer);
  ReadSysInfo(viewer.sysInfo);
}

RecordFile BoardFiles::OpenUsersForRewrite() {
  if (s_.ReadOnly()) throw std::logic_error("a rewrite of USERS.BBS in read-only mode");
  if (!users_.file.IsOpen()) {
    // Lent closed, so that the pass's descriptor is the only one (its
    // leases need that): the file the name leads to now, counted through it.
    RecordFile users;
    if (!users.Open(File(users_.name), users_.recordSize, FileAccess::ReadWrite)) users.RaiseOpenFailure();
    CountUsersOf(users);
    return users;
  }
  std::array<Writer, 1> writers{Writer{&users_, {}}};
  OpenWriters(writers);
  if (!writers[0].file.IsOpen()) writers[0].file.RaiseOpenFailure();
  CountRecords();
  return std::move(writers[0].file);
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
  if (replaced && record > lastRecordNumber_) {
    ShowMessage(s_.ui, "USERS.BBS was replaced and no longer holds this user: nothing was written.");
    ReloadCurrentRecords(s_.viewer);
    return false;
  }
  const bool changed =
      replaced || (shownUser_.record == record && onDisk.user.bytes() != shownUser_.bytes.bytes()) ||
      (withLastRead && shownLastRead_.record == record && onDisk.lastRead.bytes() != shownLastRead_.bytes.bytes());
  // A pass or another program may have put another user under this number
  // (a pack or sort since it was shown): the question then names them.
  const bool anotherUser = shownUser_.record == record && onDisk.user.Name() != shownUser_.bytes.Name();
  const std::string detail = anotherUser ? "It now holds another user: " + onDisk.user.Name() + "." : "";
  if (!changed || AskOverwriteChanged(s_.ui, kUserChanged, detail)) return true;
  if (record == s_.viewer.currentRecordNumber || replaced) ReloadCurrentRecords(s_.viewer);
  return false;
}

bool BoardFiles::MayWriteSysInfo(const SysInfoRecord& onDisk, bool replaced) {
  const bool changed = replaced || (shownSysInfo_.record == 0 && onDisk.bytes() != shownSysInfo_.bytes.bytes());
  if (!changed || AskOverwriteChanged(s_.ui, kSysInfoChanged)) return true;
  ReadSysInfo(s_.viewer.sysInfo);
  return false;
}

bool BoardFiles::RefusedReadOnly() {
  if (!s_.ReadOnly()) return false;
  s_.SayReadOnly();
  return true;
}

bool BoardFiles::WriteUserOrRuntimeError(int record, const UserRecord& user) {
  if (RefusedReadOnly()) return false;
  std::array<Writer, 1> writers{Writer{&users_, {}}};
  const bool replaced = OpenWriters(writers);
  RecordFile& file = writers[0].file;
  if (!file.IsOpen()) file.RaiseOpenFailure();
  const OnDisk before = ReadBeforeWrite(record, false, s_.viewer.lastRead);
  if (!MayWriteUser(record, before, false, replaced)) return false;
  file.WriteAt(record, user.bytes());
  Remember(record, user);
  LogUserChange(s_, record, before.user, user);
  return true;
}

bool BoardFiles::WriteSysInfoOrRuntimeError(const SysInfoRecord& sysInfo) {
  if (RefusedReadOnly()) return false;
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

bool BoardFiles::WriteUserRecordsOrFatalError(int record, const UserRecord& user, const LastReadRecord& lastRead) {
  if (RefusedReadOnly()) return false;
  std::array<Writer, 2> writers{Writer{&users_, {}}, Writer{&lastRead_, {}}};
  const bool replaced = OpenWriters(std::span(writers).first(extendedLastRead_ ? 2 : 1));
  RecordFile &usersFile = writers[0].file, &lastReadFile = writers[1].file;
  const OnDisk before = ReadBeforeWrite(record, extendedLastRead_, lastRead);
  if (!MayWriteUser(record, before, extendedLastRead_, replaced)) return false;
  if (!usersFile.TryWriteAt(record, user.bytes())) s_.Fatal(ErrorNumber::UsersWriteFailed);
  Remember(record, user);
  if (extendedLastRead_) {
    if (!lastReadFile.TryWriteAt(record, lastRead.bytes())) {
      LogUserChange(s_, record, before.user, user);  // the user's record is written
      s_.Fatal(ErrorNumber::LastReadWriteFailed);
    }
    Remember(record, lastRead);
  }
  LogUserChange(s_, record, before.user, user, before.lastRead.bytes() != lastRead.bytes());
  return true;
}

bool BoardFiles::AppendUserRecordsOrRuntimeError(const UserRecord& user, const LastReadRecord& lastRead) {
  if (RefusedReadOnly()) return false;
  std::array<Writer, 2> writers{Writer{&users_, {}}, Writer{&lastRead_, {}}};
  OpenWriters(std::span(writers).first(extendedLastRead_ ? 2 : 1));
  RecordFile &usersFile = writers[0].file, &lastReadFile = writers[1].file;
  if (!usersFile.IsOpen()) usersFile.RaiseOpenFailure();
  if (extendedLastRead_ && !lastReadFile.IsOpen()) lastReadFile.RaiseOpenFailure();
  const std::uint64_t usersSize = usersFile.Size();
  const std::uint64_t lastReadSize = extendedLastRead_ ? lastReadFile.Size() : 0;
  const int record = lastRecordNumber_ + 1;
  // LASTREAD.BBS first: a stop between the two leaves it one record longer,
  // a copy of the record before it, which start-up removes again
  // (CutBackStoppedAddition); USERS.BBS one record longer could not be told
  // from a user the board added.
  const char* failed = nullptr;
  if (extendedLastRead_ && !lastReadFile.TryWriteAt(lastReadLastRecordNumber_ + 1, lastRead.bytes())) {
    failed = "LASTREAD.BBS write";
  }
  FaultPoint("add-user-lastread-appended");
  if (failed == nullptr && !usersFile.TryWriteAt(record, user.bytes())) failed = "USERS.BBS write";
  if (failed == nullptr) {
    Remember(record, user);
    lastRecordNumber_ = record;
    if (extendedLastRead_) Remember(++lastReadLastRecordNumber_, lastRead);
    LogAudit(s_, "#" + std::to_string(record) + " added");
    return true;
  }
  usersFile.TryTruncate(usersSize);
  if (extendedLastRead_) lastReadFile.TryTruncate(lastReadSize);
  RaiseRuntimeError(ioerr::kWriteFailed, failed);
}

}  // namespace orv
