#include "replacement/UserFileReplacement.h"

#include <algorithm>

#include "platform/DosName.h"
#include "platform/FaultPoint.h"
#include "platform/ProgramEnd.h"
#include "replacement/PassMessages.h"

namespace orv {

namespace {

[[noreturn]] void Fail(std::error_code ec, const PairFile& file, const char* operation) {
  RaiseRuntimeError(RuntimeErrorFromErrno(ec.value()), std::string(file.temporary) + " " + operation);
}

void CreateOrRuntimeError(ReplacementFile& replacement, const std::filesystem::path& directory, const PairFile& file) {
  if (const std::error_code ec = replacement.Create(FindDosName(directory, file.target), file.temporary)) {
    Fail(ec, file, "create");
  }
}

void AppendOrRuntimeError(ReplacementFile& replacement, std::span<const std::uint8_t> record, const PairFile& file) {
  if (const std::error_code ec = replacement.Append(record)) Fail(ec, file, "write");
}

void FinishOrRuntimeError(ReplacementFile& replacement, const PairFile& file) {
  if (const std::error_code ec = replacement.Finish()) Fail(ec, file, "write");
  FaultPoint(file.writtenStep);
}

}  // namespace

// Enough of an account's name for the notice to fit the screen.
constexpr std::size_t kShownNameLength = 20;

std::vector<std::string> OwnerRefusalLines(const Session& s) {
  for (const PairFile& file : kPairFiles) {
    if (&file == &kPairFiles[1] && !s.board.ExtendedLastRead()) continue;
    const std::filesystem::path path = s.board.File(file.target);
    if (const std::optional<LosingOwner> owner = OwnerLosingAccess(path)) {
      const std::string name = owner->name.substr(0, kShownNameLength);
      return {path.filename().string() + " belongs to " + name + ", who would lose",
              "access to it if this pass wrote it anew.", "Nothing was changed: run the pass as " + name + "."};
    }
  }
  return {};
}

bool MayReplaceUserFiles(Session& s) {
  const std::vector<std::string> refused = OwnerRefusalLines(s);
  if (!refused.empty()) ShowPassNotice(s, refused);
  return refused.empty();
}

// USERS.ORV is created first, for the same reason.
UserFileReplacement::UserFileReplacement(const Session& s, PassLeases& leases)
    : board_(leases.Directory()), leases_(leases) {
  CreateOrRuntimeError(users_, board_, kUsersFile);
  if (s.board.ExtendedLastRead()) CreateOrRuntimeError(lastRead_.emplace(), board_, kLastReadFile);
}

void UserFileReplacement::AppendUser(std::span<const std::uint8_t> record) {
  leases_.ThrowIfBroken();
  AppendOrRuntimeError(users_, record, kUsersFile);
  written_.AddUser(record);
}

void UserFileReplacement::AppendLastRead(std::span<const std::uint8_t> record) {
  leases_.ThrowIfBroken();
  AppendOrRuntimeError(*lastRead_, record, kLastReadFile);
  written_.AddLastRead(record);
}

PairOutcome UserFileReplacement::ReplaceUserFiles(const std::vector<const SourceFile*>& sources,
                                                  OldPairKeeping keeping) {
  FinishOrRuntimeError(users_, kUsersFile);
  if (lastRead_) FinishOrRuntimeError(*lastRead_, kLastReadFile);
  files_ = {MarkedFile{.file = kUsersFile, .newInode = 0, .read = {}, .wrote = {}}};
  targets_ = {users_.target()};
  std::vector<std::filesystem::path> temporaries{users_.path()};
  if (lastRead_) {
    files_.push_back(MarkedFile{.file = kLastReadFile, .newInode = 0, .read = {}, .wrote = {}});
    targets_.push_back(lastRead_->target());
    temporaries.push_back(lastRead_->path());
  }
  // What another program read from or wrote to a new file once it is in
  // place must not be undone unseen.
  for (std::size_t i = 0; i < files_.size(); ++i) {
    FileLease& lease = newLeases_.emplace_back();
    if (lease.Take(temporaries[i], LeaseKind::Exclusive)) {
      Abandon();
      return {.replaced = false, .changedFile = files_[i].file.temporary, .mayBeLost = {}};
    }
    files_[i].newInode = lease.state().identity.inode;
  }
  sources_ = sources;
  // As late as possible before the marker: a file the pass read twice is
  // read back once.
  std::string changed = OldFileWritten();
  for (auto source = sources.begin(); changed.empty() && source != sources.end(); ++source) {
    const auto earlier = std::find_if(sources.begin(), source, [&](const SourceFile* s) {
      return s->path() == (*source)->path();
    });
    if (earlier != source ? !(*source)->ReadAlike(**earlier)
                          : !StillAsRead(**source, LeaseOf(**source), (*source)->path())) {
      changed = (*source)->path().filename().string();
    }
  }
  if (!changed.empty()) {
    Abandon();
    return {.replaced = false, .changedFile = changed, .mayBeLost = {}};
  }
  // The marker says what the pass read and wrote, so that a start after a
  // stop can tell whether another program wrote to either since.
  // The old files' digests are those of the pass's reading (the checks just
  // made prove the records still so), the new files' those of the records
  // appended: only a part record at an old file's end is read.
  for (std::size_t i = 0; i < files_.size(); ++i) {
    files_[i].read = OldFingerprint(i);
    files_[i].wrote = FingerprintOf(newLeases_[i].Share().fd, files_[i].file.recordSize,
                                    i == 0 ? written_.UsersFile() : written_.LastReadFile());
    if (!files_[i].read || !files_[i].wrote) Fail(LastError(), files_[i].file, "read");
  }
  FaultPoint(kCheckedStep);
  // From the marker on the new files belong to the replacement, whatever
  // becomes of this process.
  users_.Keep();
  if (lastRead_) lastRead_->Keep();
  keeping.records = written_.Values();
  const PairOutcome outcome = ReplaceMarkedOrRuntimeError(board_, files_, *this, keeping);
  Abandon();
  return outcome;
}

// LASTREAD.ORV goes first: alone, it would be taken for the rest of a
// replacement that renamed USERS.ORV already.
void UserFileReplacement::Abandon() {
  if (lastRead_ && !lastRead_->path().empty()) {
    lastRead_.reset();
    FaultPoint("lastread-orv-removed");
  }
  users_ = ReplacementFile();
  newLeases_.clear();
  leases_.Release();
}

std::string UserFileReplacement::OldFileWritten() const { return leases_.Broken(); }

bool UserFileReplacement::OldFileIntact(std::size_t index, const std::filesystem::path& at, bool readAgain) const {
  const FileLease* lease = leases_.For(files_[index].file.target);
  if (lease == nullptr || !lease->Holds()) return false;
  // The first reading of the file; a second one agreed with it before the marker.
  const auto source = std::find_if(sources_.begin(), sources_.end(),
                                   [&](const SourceFile* s) { return s->path() == targets_[index]; });
  if (source == sources_.end() || !(lease->state().identity == (*source)->state().identity)) return false;
  return readAgain ? StillAsRead(**source, lease, at) : (*source)->SameAsOpened(at);
}

std::optional<FileFingerprint> UserFileReplacement::OldFingerprint(std::size_t index) const {
  FileDescriptor fd = leases_.Share(files_[index].file.target).fd;
  for (const SourceFile* source : sources_) {
    if (source->path() == targets_[index] && source->ReadWhole()) return source->Fingerprint(std::move(fd));
  }
  return FingerprintOf(std::move(fd), files_[index].file.recordSize);
}

const FileLease* UserFileReplacement::LeaseOf(const SourceFile& source) const {
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    if (targets_[i] == source.path()) return leases_.For(files_[i].file.target);
  }
  return nullptr;
}

// Reading the records back proves nothing the lease does not, while the
// pass's exclusive lease on the file, taken before its first read, still
// holds where every writer must break it: no program can have changed the
// file's bytes since. A program's open of it (to write, to read, to
// truncate on opening) breaks the lease and cannot complete until the pass
// lets go, or until the system's lease-break-time has passed and the kernel
// takes the lease away; a truncate by name breaks it too; a program that
// held the file open, or mapped it for writing, when the pass began made
// the lease impossible to take. A broken or removed lease no longer holds,
// and a break after this look still holds the writer off until the pass
// lets go, having looked at the leases again before each swap and after
// them. The name is still looked at (identity, size, modification time), as
// a rename over it breaks no lease. Where a writer may pass the lease by
// (SeesEveryWriter: another machine, a layer beneath the file system), or
// the lease is not this reading's, the records are read back.
bool UserFileReplacement::StillAsRead(const SourceFile& source, const FileLease* lease,
                                      const std::filesystem::path& at) const {
  const bool leaseProves = lease != nullptr && lease->SeesEveryWriter() && lease->Holds() &&
                           lease->state().identity == source.state().identity;
  return leaseProves ? source.SameAsOpened(at) : source.StillAsRead(at);
}

std::string UserFileReplacement::NewFileWritten() const {
  for (std::size_t i = 0; i < newLeases_.size(); ++i) {
    if (!newLeases_[i].Holds()) return files_[i].file.target;
  }
  return {};
}

}  // namespace orv
