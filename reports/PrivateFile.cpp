/*
 * Fills a temporary file and renames it into place; the first error is kept through the later
 * steps, and one met before or at the rename also removes the temporary file.
 */
#include "reports/PrivateFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/FileDescriptor.h"
#include "platform/ReplacementFile.h"

namespace orv {

namespace {
constexpr mode_t kOwnerOnly = 0600;
}

std::error_code WritePrivateFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  // The temporary file must share the target's directory, since a rename cannot cross file
  // systems; a bare name has an empty parent and takes ".".
  const std::filesystem::path directory = target.parent_path().empty() ? "." : target.parent_path();
  std::string temp = (directory / ("." + target.filename().string() + ".XXXXXX")).string();
  FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (!fd.IsOpen()) return LastError();
  std::error_code ec;
  if (::fchmod(fd.get(), kOwnerOnly) != 0) ec = LastError();
  if (!ec) ec = WriteAll(fd.get(), bytes);
  if (!ec && ::fsync(fd.get()) != 0) ec = LastError();
  // Closed even after an earlier failure, but its own error counts only when nothing failed
  // before.
  if (const std::error_code closed = fd.Close(); !ec) ec = closed;
  if (!ec) ec = RenameOver(temp, target);
  if (ec) {
    ::unlink(temp.c_str());
    return ec;
  }
  return SyncDirectory(directory);
}

}  // namespace orv
