#include "reports/PrivateFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace orv {

namespace {

constexpr mode_t kOwnerOnly = 0600;

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code WriteBytes(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? LastError() : std::make_error_code(std::errc::io_error);
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return {};
}

}  // namespace

std::error_code WritePrivateFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  const std::filesystem::path directory = target.parent_path().empty() ? "." : target.parent_path();
  std::string temp = (directory / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return LastError();
  std::error_code ec;
  if (::fchmod(fd, kOwnerOnly) != 0) ec = LastError();
  if (!ec) ec = WriteBytes(fd, bytes);
  if (!ec && ::fsync(fd) != 0) ec = LastError();
  if (::close(fd) != 0 && !ec) ec = LastError();
  if (!ec && ::rename(temp.c_str(), target.c_str()) != 0) ec = LastError();
  if (ec) ::unlink(temp.c_str());
  return ec;
}

}  // namespace orv
