#pragma once
// The watch of one directory through inotify: files closed after writing,
// modified, created or renamed into it. Its descriptor becomes readable
// when there are changes to take, so that a wait for input can end on it.
#include <filesystem>

#include "platform/FileDescriptor.h"
#include "platform/FileWatch.h"

namespace orv {

class DirectoryWatch final : public FileWatch {
 public:
  // The watch, or nullptr with the system's reason in `failure`.
  static std::unique_ptr<DirectoryWatch> Open(const std::filesystem::path& directory, std::string& failure);

  int Descriptor() const { return fd_.get(); }
  FileChanges TakeChanges() override;

 private:
  explicit DirectoryWatch(FileDescriptor fd) : fd_(std::move(fd)) {}
  FileDescriptor fd_;
};

// The kind of network or cluster file system the path lies on ("nfs",
// "cifs", ...), whose files other machines change without this machine's
// kernel seeing it; empty for a local one or when the system does not tell.
std::string NetworkFileSystemOf(const std::filesystem::path& path);

}  // namespace orv
