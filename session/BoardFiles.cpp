#include "session/BoardFiles.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/DirectoryLock.h"
#include "platform/DosName.h"
#include "platform/FaultPoint.h"
#include "platform/ProgramEnd.h"
#include "session/AdditionMarker.h"
#include "session/AuditLog.h"
#include "session/OwnFileNames.h"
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

bool BoardFiles::OpenByName(Held& held, bool* replaced, FileAccess access) {
  // The name as found last time first (finding it whatever its case costs
  // a look into the directory); where that does not open, found again.
  const std::filesystem::path last = held.file.path();
  const bool opened = (!last.empty() && held.file.Open(last, held.recordSize, access)) ||
                      held.file.Open(File(held.name), held.recordSize, access);
  if (!opened) return false;
  const std::optional<FileIdentity> now = held.file.Identity();
  if (replaced != nullptr) *replaced = held.identity.has_value() && now != held.identity;
  held.identity = now;
  return true;
}

void BoardFiles::OpenOrFatal(Held& held) {
  if (!OpenByName(held, nullptr, HeldAccess())) s_.Fatal(held.notFound, held.file.OpenFailure());
}

BoardFiles::ReadOpen::ReadOpen(BoardFiles& board, Held& held) : held_(held) {
  if (held.file.IsOpen()) return;
  // For reading only: whether this process may write the file was checked
  // when the files were opened with the start-up checks.
  if (!board.OpenByName(held, &replaced, FileAccess::ReadOnly)) board.s_.Fatal(held.notFound, held.file.OpenFailure());
  opened_ = true;
}

BoardFiles::ReadOpen::~ReadOpen() {
  if (opened_) held_.file.Close();
}

void BoardFiles::CloseUserFiles() {
  users_.file.Close();
  lastRead_.file.Close();
}

void BoardFiles::OpenDataFiles() {
  OpenOrFatal(users_);
  CountUsers();
  if (extendedLastRead_) {
    OpenOrFatal(lastRead_);
    CountLastRead();
  }
  OpenOrFatal(sysInfo_);
  if (!keepUserFilesOpen_) CloseUserFiles();
}

void BoardFiles::CountUsers() {
  const int users = users_.file.Count();
  // Exactly 32 768 records still pass, which makes 32 767 the highest record number. An empty file
  // gives a last number of -1.
  if (users > kMaxRecords) s_.Fatal(ErrorNumber::TooManyRecords);
  lastRecordNumber_ = users - 1;
}

void BoardFiles::CountLastRead() {
  lastReadLastRecordNumber_ = lastRead_.file.Count() - 1;
  if (lastReadLastRecordNumber_ != lastRecordNumber_) s_.Fatal(ErrorNumber::FileSizesDiffer);
}

namespace {

constexpr int kStepRetryMs = 10;

// Tries until the attempt succeeds or kStepWaitMs have passed.
bool TriedForAWhile(const std::function<bool()>& attempt) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(BoardFiles::kStepWaitMs);
  for (;;) {
    if (attempt()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kStepRetryMs));
  }
}

// One line of a message box (at most 72 characters): both counts, then
// what became of the command.
std::string OutOfStepLine(int users, int lastRead, const char* outcome) {
  return "USERS.BBS holds " + std::to_string(users) + " records, LASTREAD.BBS " + std::to_string(lastRead) + ": " +
         outcome;
}

}  // namespace

BoardFiles::PairCount BoardFiles::CountedInStep() {
  PairCount count;
  {
    const ReadOpen open(*this, users_);
    count.users = users_.file.Count();
  }
  if (count.users > kMaxRecords) s_.Fatal(ErrorNumber::TooManyRecords);
  count.lastRead = count.users;
  if (extendedLastRead_) {
    const ReadOpen open(*this, lastRead_);
    count.lastRead = lastRead_.file.Count();
  }
  lastRecordNumber_ = std::min(count.users, count.lastRead) - 1;
  lastReadLastRecordNumber_ = count.lastRead - 1;
  return count;
}

bool BoardFiles::CountInStepOrSay(const char* outcome) {
  PairCount count;
  if (TriedForAWhile([&] { return (count = CountedInStep()).InStep(); })) return true;
  s_.Say(OutOfStepLine(count.users, count.lastRead, outcome));
  return false;
}

bool BoardFiles::CountRecordsForCommand() { return CountInStepOrSay("not run, try again"); }

bool BoardFiles::OpenDataFilesForCommand() {
  OpenOrFatal(users_);
  if (extendedLastRead_) OpenOrFatal(lastRead_);
  OpenOrFatal(sysInfo_);
  const bool inStep = CountInStepOrSay("not run, try again");
  if (!keepUserFilesOpen_) CloseUserFiles();
  return inStep;
}

void BoardFiles::OpenAgain() {
  OpenOrFatal(users_);
  if (extendedLastRead_) OpenOrFatal(lastRead_);
  OpenOrFatal(sysInfo_);
  CountInStepOrSay("the board is writing");
  if (!keepUserFilesOpen_) CloseUserFiles();
}

void BoardFiles::Close() {
  CloseUserFiles();
  sysInfo_.file.Close();
}

bool BoardFiles::PassRunning() const { return DirectoryLockedElsewhere(directory_); }

bool BoardFiles::OpenWriters(std::span<Writer> writers) {
  bool replaced = false;
  for (;;) {
    bool same = true;
    for (Writer& w : writers) {
      w.file.Open(File(w.held->name), w.held->recordSize, FileAccess::ReadWrite);
      w.leased = w.file.IsOpen() && w.held->leased && TakeLease(w);
      if (w.file.IsOpen() && w.file.Identity() != w.held->identity) same = false;
    }
    if (same) return replaced;
    replaced = true;
    // Opening the names again would break the writers' own leases.
    LetGo(writers);
    OpenAgain();
  }
}

bool BoardFiles::TakeLease(Writer& writer) {
  for (int tried = 1;; ++tried) {
    writer.lease.emplace(writer.file.Descriptor());
    const std::error_code refused = writer.lease->refused();
    if (!refused) return true;
    writer.lease.reset();
    // Refused while any program (a board holding the file open) or this one
    // has the file open, or by another owner's file: then the write goes
    // without. A board's open of a moment is waited for, a millisecond a try.
    if (refused != std::errc::resource_unavailable_try_again || tried == kLeaseWaitMs) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void BoardFiles::LetGo(std::span<Writer> writers) {
  for (Writer& w : writers) {
    w.lease.reset();
    w.file.Close();
    w.leased = false;
  }
}

// There is one slot for users, so only the record read or written last can be compared with the
// disk in MayWriteUser.
void BoardFiles::Remember(int record, const UserRecord& user) { shownUser_ = {record, user}; }

void BoardFiles::Remember(int record, const LastReadRecord& lastRead) { shownLastRead_ = {record, lastRead}; }

void BoardFiles::ReadUser(int record, UserRecord& user) {
  const ReadOpen open(*this, users_);
  users_.file.ReadAt(record, user.bytes());
  Remember(record, user);
}

void BoardFiles::ReadLastRead(int record, LastReadRecord& lastRead) {
  const ReadOpen open(*this, lastRead_);
  lastRead_.file.ReadAt(record, lastRead.bytes());
  Remember(record, lastRead);
}

void BoardFiles::ReadCurrentRecords(ViewerState& viewer) {
  {
    const ReadOpen open(*this, users_);
    if (open.replaced) {
      std::optional<ReadOpen> pointers;
      if (extendedLastRead_) pointers.emplace(*this, lastRead_);
      if (FollowCounts()) FollowUser();
    }
    ReadUser(viewer.currentRecordNumber, viewer.user);
  }
  if (extendedLastRead_) ReadLastRead(viewer.currentRecordNumber, viewer.lastRead);
}

void BoardFiles::ReadSysInfo(SysInfoRecord& sysInfo) {
  sysInfo_.file.ReadAt(0, sysInfo.bytes());
  shownSysInfo_ = {0, sysInfo};
}

void BoardFiles::KeepWithinCount(ViewerState& viewer) const {
  // The limit of 0 is applied last, so an empty file (last number -1) gives record 0 and not -1.
  // Record 120 with a last number of 99 becomes 99.
  viewer.currentRecordNumber = std::max(0, std::min(viewer.currentRecordNumber, lastRecordNumber_));
}

void BoardFiles::ReloadCurrentRecords(ViewerState& viewer) {
  // The number is brought into range before it is used to read, as the files may have become
  // shorter.
  KeepWithinCount(viewer);
  ReadUser(viewer.currentRecordNumber, viewer.user);
  if (extendedLastRead_) ReadLastRead(viewer.currentRecordNumber, viewer.lastRead);
}

bool BoardFiles::Lend(ViewerState& viewer, const std::function<void()>& pass, Lending lending) {
  if (lending == Lending::FilesOpen) {
    OpenOrFatal(users_);
    if (extendedLastRead_) OpenOrFatal(lastRead_);
  }
  {
    // Closed again also when the pass ends the program.
    struct Lent {
      BoardFiles& board;
      ~Lent() {
        board.keepUserFilesOpen_ = false;
        board.CloseUserFiles();
      }
    } lent{*this};
    keepUserFilesOpen_ = lending == Lending::FilesOpen;
    if (!CountRecordsForCommand()) return false;
    pass();
  }
  OpenAgain();
  KeepWithinCount(viewer);
  ReadSysInfo(viewer.sysInfo);
  return true;
}

RecordFile BoardFiles::OpenUsersForRewrite() {
  if (s_.ReadOnly()) throw std::logic_error("a rewrite of USERS.BBS in read-only mode");
  std::array<Writer, 1> writers{Writer{&users_}};
  OpenWriters(writers);
  if (!writers[0].file.IsOpen()) writers[0].file.RaiseOpenFailure();
  // Not held for the pass (its own opens would break it); the pass goes as
  // far as both files reach.
  writers[0].lease.reset();
  CountedInStep();
  return std::move(writers[0].file);
}

BoardFiles::OnDisk BoardFiles::ReadBeforeWrite(std::span<const Writer> writers, int record,
                                               const LastReadRecord& lastRead) const {
  const bool withLastRead = writers.size() > 1;
  OnDisk onDisk{shownUser_.record == record ? shownUser_.bytes : UserRecord{},
                shownLastRead_.record == record ? shownLastRead_.bytes : lastRead};
  UserRecord user;
  if (writers[0].file.TryReadAt(record, user.bytes())) onDisk.user = user;
  LastReadRecord pointers;
  if (withLastRead && writers[1].file.TryReadAt(record, pointers.bytes())) onDisk.lastRead = pointers;
  return onDisk;
}

bool BoardFiles::MayWriteUser(int record, const OnDisk& onDisk, bool replaced, std::span<Writer> writers) {
  const bool withLastRead = writers.size() > 1;
  if (replaced && record > lastRecordNumber_) {
    LetGo(writers);
    ShowMessage(s_.ui, "USERS.BBS was replaced and no longer holds this user: nothing was written.");
    ReloadCurrentRecords(s_.viewer);
    return false;
  }
  const bool changed =
      replaced || (shownUser_.record == record && onDisk.user.bytes() != shownUser_.bytes.bytes()) ||
      (withLastRead && shownLastRead_.record == record && onDisk.lastRead.bytes() != shownLastRead_.bytes.bytes());
  if (!changed) return true;
  // A pass or another program may have put another user under this number
  // (a pack or sort since it was shown): the question then names them.
  const bool anotherUser = shownUser_.record == record && onDisk.user.Name() != shownUser_.bytes.Name();
  const std::string detail = anotherUser ? "It now holds another user: " + onDisk.user.Name() + "." : "";
  LetGo(writers);
  if (AskOverwriteChanged(s_.ui, kUserChanged, detail)) {
    OpenWriters(writers);
    return true;
  }
  if (record == s_.viewer.currentRecordNumber || replaced) ReloadCurrentRecords(s_.viewer);
  return false;
}

bool BoardFiles::MayWriteSysInfo(const SysInfoRecord& onDisk, bool replaced, std::span<Writer> writers) {
  const bool changed = replaced || (shownSysInfo_.record == 0 && onDisk.bytes() != shownSysInfo_.bytes.bytes());
  if (!changed) return true;
  LetGo(writers);
  if (AskOverwriteChanged(s_.ui, kSysInfoChanged)) {
    OpenWriters(writers);
    return true;
  }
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
  std::array<Writer, 1> writers{Writer{&users_}};
  const bool replaced = OpenWriters(writers);
  RecordFile& file = writers[0].file;
  if (!file.IsOpen()) file.RaiseOpenFailure();
  const OnDisk before = ReadBeforeWrite(writers, record, s_.viewer.lastRead);
  if (!MayWriteUser(record, before, replaced, writers)) return false;
  FaultPoint("user-record-compared");
  file.WriteAt(record, user.bytes());
  Remember(record, user);
  LogUserChange(s_, record, before.user, user);
  return true;
}

bool BoardFiles::WriteSysInfoOrRuntimeError(const SysInfoRecord& sysInfo) {
  if (RefusedReadOnly()) return false;
  std::array<Writer, 1> writers{Writer{&sysInfo_}};
  const bool replaced = OpenWriters(writers);
  RecordFile& file = writers[0].file;
  if (!file.IsOpen()) file.RaiseOpenFailure();
  // Read once for the check and the log; unreadable counts as unchanged.
  SysInfoRecord before = shownSysInfo_.bytes, onDisk;
  if (sysInfo_.file.TryReadAt(0, onDisk.bytes())) before = onDisk;
  if (!MayWriteSysInfo(before, replaced, writers)) return false;
  file.WriteAt(0, sysInfo.bytes());
  shownSysInfo_ = {0, sysInfo};
  LogSysInfoChange(s_, before, sysInfo);
  return true;
}

bool BoardFiles::WriteUserRecordsOrFatalError(int record, const UserRecord& user, const LastReadRecord& lastRead) {
  if (RefusedReadOnly()) return false;
  std::array<Writer, 2> writers{Writer{&users_}, Writer{&lastRead_}};
  const std::span<Writer> used = std::span(writers).first(extendedLastRead_ ? 2 : 1);
  const bool replaced = OpenWriters(used);
  RecordFile &usersFile = writers[0].file, &lastReadFile = writers[1].file;
  const OnDisk before = ReadBeforeWrite(used, record, lastRead);
  if (!MayWriteUser(record, before, replaced, used)) return false;
  FaultPoint("user-record-compared");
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

bool BoardFiles::AppendRecord(Writer& writer, int count, std::span<const std::uint8_t> record, Appended& appended) {
  if (!writer.leased) return writer.file.TryAppend(record, appended);
  // Leased, the counted end is the file's end: a part record there (a
  // write cut off) is taken by the new one, as the board's next write would.
  appended = {static_cast<std::uint64_t>(count) * record.size(), record.size()};
  return writer.file.TryWriteAt(count, record);
}

bool BoardFiles::CutBack(Writer& writer, const Appended& appended, std::uint64_t sizeBefore) {
  if (appended.bytes == 0) return true;
  if (writer.leased) return writer.file.TryTruncate(sizeBefore);
  std::uint64_t size = 0;
  const bool ends = writer.file.TrySize(size) && size <= appended.at + appended.bytes;
  return ends && writer.file.TryTruncate(appended.at);
}

std::optional<int> BoardFiles::AppendUserRecordsOrRuntimeError(const UserRecord& user,
                                                               const LastReadRecord& lastRead) {
  if (RefusedReadOnly()) return std::nullopt;
  std::array<Writer, 2> writers{Writer{&users_}, Writer{&lastRead_}};
  const std::span<Writer> used = std::span(writers).first(extendedLastRead_ ? 2 : 1);
  RecordFile &usersFile = writers[0].file, &lastReadFile = writers[1].file;
  // Counted through the writers: under both leases no other program opens
  // the files until they are let go of, so the count holds for the appends.
  // A board between its two appends waits for the leases to go: they are
  // let go of before the pair is counted again.
  PairCount count;
  AdditionMarker marker{0, user, std::nullopt, lastRead};
  const auto counted = [&] {
    OpenWriters(used);
    if (!usersFile.IsOpen()) usersFile.RaiseOpenFailure();
    if (extendedLastRead_ && !lastReadFile.IsOpen()) lastReadFile.RaiseOpenFailure();
    marker.usersSize = usersFile.Size();
    if (extendedLastRead_) marker.lastReadSize = lastReadFile.Size();
    count.users = usersFile.Count();
    count.lastRead = extendedLastRead_ ? lastReadFile.Count() : count.users;
    if (!count.InStep()) LetGo(used);
    return count.InStep();
  };
  if (!TriedForAWhile(counted)) {
    s_.Say(OutOfStepLine(count.users, count.lastRead, "no user was added"));
    return std::nullopt;
  }
  if (count.users >= kMaxRecords) s_.Fatal(ErrorNumber::TooManyRecords);
  if (const std::error_code ec = WriteAdditionMarker(directory_, marker)) {
    RaiseRuntimeError(RuntimeErrorFromErrno(ec.value()), std::string(kAdditionMarker) + " write");
  }
  FaultPoint("add-user-marked");
  // LASTREAD.BBS first, so that a stop between the two leaves a pair the
  // marker tells start-up how to cut back.
  Appended lastReadAt{marker.lastReadSize.value_or(0), 0}, usersAt{marker.usersSize, 0};
  const char* failed = nullptr;
  if (extendedLastRead_ && !AppendRecord(writers[1], count.lastRead, lastRead.bytes(), lastReadAt)) {
    failed = "LASTREAD.BBS write";
  }
  FaultPoint("add-user-lastread-appended");
  if (failed == nullptr && !AppendRecord(writers[0], count.users, user.bytes(), usersAt)) failed = "USERS.BBS write";
  if (failed != nullptr) {
    // A leased file is cut back to its old length; what was appended beside
    // the board is cut off where it still ends the file. Where it does not,
    // the marker stays for start-up to judge.
    const bool cut = CutBack(writers[0], usersAt, marker.usersSize) &&
                     (!extendedLastRead_ || CutBack(writers[1], lastReadAt, *marker.lastReadSize));
    if (cut) RemoveAdditionMarker(directory_);
    RaiseRuntimeError(ioerr::kWriteFailed, failed);
  }
  RemoveAdditionMarker(directory_);
  LetGo(used);
  const int record = static_cast<int>(usersAt.at / UserRecord::kSize);
  const int pointers = extendedLastRead_ ? static_cast<int>(lastReadAt.at / LastReadRecord::kSize) : record;
  Remember(record, user);
  lastRecordNumber_ = record;
  if (extendedLastRead_) {
    Remember(pointers, lastRead);
    lastReadLastRecordNumber_ = pointers;
  }
  if (pointers == record) {
    LogAudit(s_, "#" + std::to_string(record) + " added");
  } else {
    // The board appended to one file between the two appends: nothing was
    // overwritten, but the two records do not belong together.
    LogAudit(s_, "#" + std::to_string(record) + " added to USERS.BBS, its last-read record as LASTREAD.BBS #" +
                     std::to_string(pointers) + ": another program added a user at that moment");
    s_.Say("New user: USERS.BBS #" + std::to_string(record) + " but LASTREAD.BBS #" + std::to_string(pointers) +
           " (another program added one)");
  }
  return record;
}

}  // namespace orv
