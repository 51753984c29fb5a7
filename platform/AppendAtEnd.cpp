#include "platform/AppendAtEnd.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileDescriptor.h"

namespace orv {

std::error_code AppendAtEnd(int fd, std::span<const std::uint8_t> bytes, Appended& appended) {
  appended.bytes = 0;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_APPEND) != 0) return LastError();
  ssize_t written = 0;
  do {
    written = ::write(fd, bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  std::error_code ec = written < 0 ? LastError() : std::error_code{};
  if (written > 0) {
    // The file offset is where the write ended.
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    if (end < 0) ec = LastError();
    else appended = {static_cast<std::uint64_t>(end) - static_cast<std::uint64_t>(written),
                     static_cast<std::size_t>(written)};
    // A part written would let another program's append land inside the
    // bytes, so the rest is not written after it.
    if (!ec && appended.bytes != bytes.size()) ec = std::make_error_code(std::errc::file_too_large);
  }
  ::fcntl(fd, F_SETFL, flags);
  return ec;
}

}  // namespace orv
