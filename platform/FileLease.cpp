#include "platform/FileLease.h"

#include <fcntl.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <utility>

#include "platform/FaultPoint.h"

namespace orv {

namespace {

std::atomic<unsigned> gBreaks{0};
int gLeasesHeld = 0;
struct sigaction gPrevious {};

int LeaseSignal() { return SIGRTMIN; }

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

ReadLease::ReadLease(ReadLease&& other) noexcept
    : fd_(std::move(other.fd_)), state_(other.state_) {}

ReadLease& ReadLease::operator=(ReadLease&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::move(other.fd_);
    state_ = other.state_;
  }
  return *this;
}

ReadLease::~ReadLease() { Release(); }

std::error_code ReadLease::Take(const std::filesystem::path& path) {
  Release();
  // The tests see a system with leases switched off.
  if (FaultSwitch("no-leases")) return std::make_error_code(std::errc::invalid_argument);
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.IsOpen()) return LastError();
  const std::optional<FileState> state = StateOf(fd.get());
  if (!state) return LastError();
  HandlerNeeded();
  // The signal first: a break must never arrive as SIGIO.
  if (::fcntl(fd.get(), F_SETSIG, LeaseSignal()) != 0 || ::fcntl(fd.get(), F_SETLEASE, F_RDLCK) != 0) {
    const std::error_code ec = LastError();
    HandlerDone();
    return ec;
  }
  fd_ = std::move(fd);
  state_ = *state;
  return {};
}

bool ReadLease::Holds() const { return fd_.IsOpen() && ::fcntl(fd_.get(), F_GETLEASE) == F_RDLCK; }

void ReadLease::Release() {
  if (!fd_.IsOpen()) return;
  ::fcntl(fd_.get(), F_SETLEASE, F_UNLCK);
  fd_.Close();
  HandlerDone();
}

unsigned LeaseBreaksSeen() { return gBreaks.load(std::memory_order_relaxed); }

}  // namespace orv
