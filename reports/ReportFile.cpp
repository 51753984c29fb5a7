#include "reports/ReportFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/RecordFile.h"
#include "platform/FileDescriptor.h"
#include "platform/ProgramEnd.h"

namespace orv {

namespace {

void EndOnFailure(const std::filesystem::path& path, std::error_code ec) {
  if (ec) RaiseRuntimeError(RuntimeErrorFromErrno(ec.value()), path.filename().string() + " write");
}

}  // namespace

bool WriteReportFile(const std::filesystem::path& path, std::string_view text, ReportReaders readers) {
  const bool ownerOnly = readers == ReportReaders::OwnerOnly;
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, ownerOnly ? 0600 : 0666));
  if (!fd.IsOpen()) return false;
  struct stat info {};
  // The bits are set before the old contents go, so a file that cannot be
  // made private is left as it was.
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || (ownerOnly && ::fchmod(fd.get(), 0600) != 0)) {
    return false;
  }
  EndOnFailure(path, ::ftruncate(fd.get(), 0) == 0 ? std::error_code{} : LastError());
  EndOnFailure(path, WriteAll(fd.get(), text));
  EndOnFailure(path, fd.Close());
  return true;
}

}  // namespace orv
