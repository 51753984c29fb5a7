/*
 * Opens, appends and closes in one call, returning the first error met.
 */
#include "platform/AppendFile.h"

#include <fcntl.h>

#include "platform/FileDescriptor.h"

namespace orv {

std::error_code AppendToFile(const std::filesystem::path& file, std::string_view text) {
  FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600));
  std::error_code ec = fd.IsOpen() ? WriteAll(fd.get(), text) : LastError();
  // Closing can fail too, but must not hide an earlier error.
  if (const std::error_code closed = fd.Close(); !ec) ec = closed;
  return ec;
}

}  // namespace orv
