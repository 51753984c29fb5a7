#pragma once
// The exclusive leases a pack or a sort holds on USERS.BBS and (when the
// board uses it) LASTREAD.BBS from before its first read until its new files
// are in place: a program that opens one of them meanwhile, to read or to
// write, makes the pass give up, and its open waits until the pass has let
// go, so what it reads and writes back is the file the board keeps. The pass
// reads them through Share() alone (another open of its own would break the
// lease), and the viewer's own descriptors are closed during it. A pass whose
// leases cannot be taken does not run (the file is open somewhere), nor one
// while another Orvane's pass runs on the board (the board directory's lock),
// nor one on files it cannot replace side by side (PairPlace).
#include <string>
#include <vector>

#include "platform/DirectoryLock.h"
#include "platform/FileLease.h"
#include "replacement/PairFiles.h"
#include "session/Session.h"

namespace orv {

// Thrown by the pass's inner loop when a lease broke: the leases are
// released by then, and the pass's new files go as it unwinds.
struct PassAbandoned {
  std::string changedFile;
};

class PassLeases {
 public:
  // Takes the leases; when one cannot be taken none is held and the lines
  // say which file and why. Empty when taken.
  std::vector<std::string> Take(const Session& s);
  // The target whose lease broke; empty when every lease holds.
  std::string Broken() const;
  // The inner loops' look, a counter unless a break was signalled: throws
  // PassAbandoned when a lease broke.
  void ThrowIfBroken();
  // A descriptor of the leased target for the pass's reads (see FileLease).
  SharedLease Share(const char* target) const;
  // The lease on the target; null when it has none.
  const FileLease* For(const char* target) const;
  // The directory that holds the leased files (PairPlace), where the pass
  // writes its new files and marker.
  const std::filesystem::path& Directory() const { return directoryPath_; }
  void Release();

 private:
  struct Held {
    const char* target;
    FileLease lease;
  };
  DirectoryLock directory_;
  std::filesystem::path directoryPath_;
  std::vector<Held> leases_;
  unsigned breaksSeen_ = 0;
};

}  // namespace orv
