#include "reports/ReportFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "data/RecordFile.h"
#include "platform/ProgramEnd.h"

namespace orv {

namespace {

[[noreturn]] void WriteFailed(const std::filesystem::path& path, int err) {
  RaiseRuntimeError(err == 0 ? ioerr::kWriteFailed : RuntimeErrorFromErrno(err), path.filename().string() + " write");
}

}  // namespace

bool WriteReportFile(const std::filesystem::path& path, std::string_view text, ReportReaders readers) {
  const bool ownerOnly = readers == ReportReaders::OwnerOnly;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, ownerOnly ? 0600 : 0666);
  if (fd < 0) return false;
  struct stat info {};
  // The bits are set before the old contents go, so a file that cannot be
  // made private is left as it was.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || (ownerOnly && ::fchmod(fd, 0600) != 0)) {
    ::close(fd);
    return false;
  }
  const auto fail = [&](int err) {
    ::close(fd);
    WriteFailed(path, err);
  };
  if (::ftruncate(fd, 0) != 0) fail(errno);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail(n < 0 ? errno : 0);
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) WriteFailed(path, errno);
  return true;
}

}  // namespace orv
