#include "platform/FileLease.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/FaultPoint.h"

namespace orv {

namespace {

std::atomic<unsigned> gBreaks{0};
int gLeasesHeld = 0;
struct sigaction gPrevious {};

int LeaseSignal() { return SIGRTMIN; }

int LeaseType(LeaseKind kind) { return kind == LeaseKind::Exclusive ? F_WRLCK : F_RDLCK; }

// The local file systems of one layer (statfs f_type).
bool OnLocalFileSystem(int fd) {
  struct statfs info {};
  if (::fstatfs(fd, &info) != 0) return false;
  switch (static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFul) {
    case EXT4_SUPER_MAGIC:  // ext2 and ext3 too
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC: return true;
    default: return false;
  }
}

void NoteBreak(int, siginfo_t*, void*) { gBreaks.fetch_add(1, std::memory_order_relaxed); }

// The handler is put in place with the first lease and the action found
// before it is put back with the last, so that it never replaces another
// one for longer than a pass.
void HandlerNeeded() {
  if (gLeasesHeld++ > 0) return;
  struct sigaction action {};
  action.sa_sigaction = NoteBreak;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigaction(LeaseSignal(), &action, &gPrevious);
}

void HandlerDone() {
  if (--gLeasesHeld == 0) sigaction(LeaseSignal(), &gPrevious, nullptr);
}

}  // namespace

FileLease::FileLease(FileLease&& other) noexcept
    : fd_(std::move(other.fd_)), kind_(other.kind_), state_(other.state_), seesEveryWriter_(other.seesEveryWriter_) {}

FileLease& FileLease::operator=(FileLease&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::move(other.fd_);
    kind_ = other.kind_;
    state_ = other.state_;
    seesEveryWriter_ = other.seesEveryWriter_;
  }
  return *this;
}

FileLease::~FileLease() { Release(); }

std::error_code FileLease::Take(const std::filesystem::path& path, LeaseKind kind) {
  Release();
  // The tests see a system with leases switched off.
  if (FaultSwitch("no-leases")) return std::make_error_code(std::errc::invalid_argument);
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.IsOpen()) return LastError();
  const std::optional<FileState> state = StateOf(fd.get());
  if (!state) return LastError();
  HandlerNeeded();
  // The signal first: a break must never arrive as SIGIO.
  if (::fcntl(fd.get(), F_SETSIG, LeaseSignal()) != 0 || ::fcntl(fd.get(), F_SETLEASE, LeaseType(kind)) != 0) {
    const std::error_code ec = LastError();
    HandlerDone();
    return ec;
  }
  // The tests take the other way on their local disk too.
  seesEveryWriter_ = OnLocalFileSystem(fd.get()) && !FaultSwitch("writers-unseen");
  fd_ = std::move(fd);
  kind_ = kind;
  state_ = *state;
  return {};
}

// A broken lease answers the type it is to be brought down to.
bool FileLease::Holds() const { return fd_.IsOpen() && ::fcntl(fd_.get(), F_GETLEASE) == LeaseType(kind_); }

SharedLease FileLease::Share() const {
  return {FileDescriptor(fd_.IsOpen() ? ::fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0) : -1), seesEveryWriter_};
}

void FileLease::Release() {
  if (!fd_.IsOpen()) return;
  ::fcntl(fd_.get(), F_SETLEASE, F_UNLCK);
  fd_.Close();
  HandlerDone();
}

namespace {

// This process holds a descriptor of fd's file other than fd.
bool AnotherOwnDescriptor(int fd) {
  struct stat own {};
  if (::fstat(fd, &own) != 0) return false;
  DIR* fds = ::opendir("/proc/self/fd");
  if (fds == nullptr) return false;
  bool found = false;
  while (const dirent* entry = ::readdir(fds)) {
    const int other = std::atoi(entry->d_name);
    struct stat info {};
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9' || other == fd || other == ::dirfd(fds)) continue;
    if (::fstat(other, &info) == 0 && info.st_dev == own.st_dev && info.st_ino == own.st_ino) found = true;
  }
  ::closedir(fds);
  return found;
}

}  // namespace

MomentLease::MomentLease(int fd) : fd_(fd) {
  if (FaultSwitch("no-leases")) {
    refused_ = std::make_error_code(std::errc::invalid_argument);
    return;
  }
  constexpr int kTries = 20;
  constexpr timespec kPause{0, 1'000'000};
  HandlerNeeded();
  for (int tryNumber = 1;; ++tryNumber) {
    if (::fcntl(fd_, F_SETSIG, LeaseSignal()) == 0 && ::fcntl(fd_, F_SETLEASE, F_WRLCK) == 0) return;
    refused_ = LastError();
    if (refused_ != std::errc::resource_unavailable_try_again || tryNumber == kTries || AnotherOwnDescriptor(fd_)) break;
    ::nanosleep(&kPause, nullptr);
  }
  HandlerDone();
}

MomentLease::~MomentLease() {
  if (refused_) return;
  ::fcntl(fd_, F_SETLEASE, F_UNLCK);
  HandlerDone();
}

unsigned LeaseBreaksSeen() { return gBreaks.load(std::memory_order_relaxed); }

}  // namespace orv
