/*
 * Asks the kernel with the effective user and group IDs, as an open would.
 */
#include "platform/WriteAccess.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/FileDescriptor.h"

namespace orv {

std::error_code WriteAccess(const std::filesystem::path& path) {
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? std::error_code{} : LastError();
}

}  // namespace orv
