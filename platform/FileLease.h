#pragma once
// A lease on a file (fcntl F_SETLEASE): the kernel tells this process when
// another program opens the file (for writing only, with a shared lease; for
// reading too, with an exclusive one) or truncates it, and holds that
// program's open until the lease is released (or until the system's
// lease-break-time has passed). A pass holds an exclusive one on each file
// it replaces, so that neither a write another program starts meanwhile nor
// a record it reads and writes back later can be lost: the pass gives up and
// releases, and the other program's open goes to the file the board still
// has. A replace by rename does not break a lease.
//
// An exclusive lease can be taken only while no other open of the file
// exists, this process's own included, and any later open breaks it: the
// pass reads the file through Share()'s descriptors alone.
//
// The break is signalled with a signal of its own whose handler only counts
// (the default, SIGIO, would end the process); the handler is in place
// while any lease is held.
#include <filesystem>
#include <system_error>

#include "platform/FileDescriptor.h"
#include "platform/FileState.h"

namespace orv {

enum class LeaseKind { Shared, Exclusive };

// Another descriptor of a lease's own open, and whether the lease sees every
// writer of the file (FileLease::SeesEveryWriter).
struct SharedLease {
  FileDescriptor fd;
  bool seesEveryWriter = false;
};

class FileLease {
 public:
  FileLease() = default;
  FileLease(const FileLease&) = delete;
  FileLease& operator=(const FileLease&) = delete;
  FileLease(FileLease&& other) noexcept;
  FileLease& operator=(FileLease&& other) noexcept;
  ~FileLease();

  // Opens the file for reading and takes the lease. The errors that matter:
  // EAGAIN, a program holds the file open for writing (for an exclusive
  // lease: open at all); EACCES, the file belongs to another user (and the
  // process may not lease other users' files); EINVAL, leases are switched
  // off or the file system has none.
  [[nodiscard]] std::error_code Take(const std::filesystem::path& path, LeaseKind kind);
  // Nobody has opened the file in a way that breaks the lease, nor
  // truncated it, since Take.
  bool Holds() const;
  // Every program that could change the file has to open it on this
  // system, and so break the lease, to do so: the file lies on a local file
  // system of one layer (ext2/3/4, XFS, Btrfs, F2FS, tmpfs). Not so on a
  // network or FUSE file system (written by other machines or by a process
  // beneath it) or an overlay (whose layers' files can be written beside it).
  bool SeesEveryWriter() const { return seesEveryWriter_; }
  // Another descriptor of the lease's own open (a dup, which shares it):
  // reading through it does not break the lease. Closed when none is held.
  SharedLease Share() const;
  // The leased file as it was when the lease was taken.
  const FileState& state() const { return state_; }
  void Release();

 private:
  FileDescriptor fd_;
  LeaseKind kind_ = LeaseKind::Shared;
  FileState state_;
  bool seesEveryWriter_ = false;
};

// An exclusive lease on a descriptor of this process's own, open for
// writing, for one short moment (a block's re-read, compare and write): it
// can be had only while no other open of the file exists, and another
// program's open meanwhile waits until the object goes, so that nothing it
// reads or writes falls between the compare and the write. While another
// program holds the file open (a board's write lasts a moment) it is tried
// again for up to about 20 ms; not while this process holds another
// descriptor of the file itself, which no wait ends.
class MomentLease {
 public:
  explicit MomentLease(int fd);
  MomentLease(const MomentLease&) = delete;
  MomentLease& operator=(const MomentLease&) = delete;
  ~MomentLease();
  // Why the lease could not be had (EAGAIN: the file is open elsewhere,
  // EACCES: another user's file, EINVAL: leases off or not supported); none
  // while it is held.
  std::error_code refused() const { return refused_; }

 private:
  int fd_;
  std::error_code refused_;
};

// How many lease breaks this process has been told of: a cheap test for the
// passes' inner loops (Holds asks the kernel).
unsigned LeaseBreaksSeen();

}  // namespace orv
