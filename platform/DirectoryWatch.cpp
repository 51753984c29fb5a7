#include "platform/DirectoryWatch.h"

#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace orv {

namespace {

// Written and closed, written (an edit in place keeps the file open),
// created, renamed into the directory.
constexpr std::uint32_t kChanges = IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_MOVED_TO;

struct NetworkKind {
  unsigned long magic;
  const char* name;
};

// statfs f_type of the file systems shared between machines.
constexpr NetworkKind kNetworkKinds[] = {
    {0x6969, "nfs"},         {0x517B, "smbfs"},     {0xFF534D42, "cifs"},   {0xFE534D42, "smb2"},
    {0x73757245, "coda"},    {0x5346414F, "afs"},   {0x6B414653, "afs"},    {0x01021997, "9p"},
    {0x00C36400, "ceph"},    {0x7461636F, "ocfs2"}, {0x01161970, "gfs2"},   {0x0BD00BD0, "lustre"},
};

// The system's reason; inotify's ENOSPC is the limit of watches, not a
// full disk.
std::string WatchFailure(int error) {
  return error == ENOSPC ? "inotify watch limit reached" : std::strerror(error);
}

}  // namespace

std::unique_ptr<DirectoryWatch> DirectoryWatch::Open(const std::filesystem::path& directory, std::string& failure) {
  FileDescriptor fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  if (!fd.IsOpen()) {
    failure = std::strerror(errno);
    return nullptr;
  }
  if (inotify_add_watch(fd.get(), directory.c_str(), kChanges | IN_ONLYDIR) < 0) {
    failure = WatchFailure(errno);
    return nullptr;
  }
  return std::unique_ptr<DirectoryWatch>(new DirectoryWatch(std::move(fd)));
}

FileChanges DirectoryWatch::TakeChanges() {
  FileChanges changes;
  alignas(inotify_event) char buffer[16 * 1024];
  for (;;) {
    const ssize_t n = read(fd_.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // drained (EAGAIN), or nothing more to tell
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->mask & IN_Q_OVERFLOW) changes.lost = true;
      if (event->len > 0) {
        const std::string name(event->name, strnlen(event->name, event->len));
        if (std::find(changes.names.begin(), changes.names.end(), name) == changes.names.end()) {
          changes.names.push_back(name);
        }
      }
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return changes;
}

std::string NetworkFileSystemOf(const std::filesystem::path& path) {
  struct statfs info {};
  if (statfs(path.c_str(), &info) != 0) return {};
  const auto magic = static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFul;
  for (const NetworkKind& kind : kNetworkKinds) {
    if (kind.magic == magic) return kind.name;
  }
  return {};
}

}  // namespace orv
