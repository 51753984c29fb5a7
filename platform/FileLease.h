#pragma once
// A read lease on a file (fcntl F_SETLEASE, F_RDLCK): the kernel tells this
// process when any program opens the file for writing or truncates it, and
// holds that program's open until the lease is released (or until the
// system's lease-break-time has passed). A pass holds one on each file it
// replaces, so that a write another program starts meanwhile is never lost:
// the pass gives up and releases, and the write goes to the file the board
// still has. A replace by rename does not break a lease.
//
// The break is signalled with a signal of its own whose handler only counts
// (the default, SIGIO, would end the process); the handler is in place
// while any lease is held.
#include <filesystem>
#include <system_error>

#include "platform/FileDescriptor.h"
#include "platform/FileState.h"

namespace orv {

class ReadLease {
 public:
  ReadLease() = default;
  ReadLease(const ReadLease&) = delete;
  ReadLease& operator=(const ReadLease&) = delete;
  ReadLease(ReadLease&& other) noexcept;
  ReadLease& operator=(ReadLease&& other) noexcept;
  ~ReadLease();

  // Opens the file for reading and takes the lease. The errors that matter:
  // EAGAIN, a program holds the file open for writing; EACCES, the file
  // belongs to another user (and the process may not lease other users'
  // files); EINVAL, leases are switched off or the file system has none.
  [[nodiscard]] std::error_code Take(const std::filesystem::path& path);
  // Nobody has opened the file for writing or truncated it since Take.
  bool Holds() const;
  // The leased file as it was when the lease was taken.
  const FileState& state() const { return state_; }
  void Release();

 private:
  FileDescriptor fd_;
  FileState state_;
};

// How many lease breaks this process has been told of: a cheap test for the
// passes' inner loops (Holds asks the kernel).
unsigned LeaseBreaksSeen();

}  // namespace orv
