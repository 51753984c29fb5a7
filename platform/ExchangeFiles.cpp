#include "platform/ExchangeFiles.h"

#include <fcntl.h>
#include <stdio.h>

#include "platform/FaultPoint.h"
#include "platform/FileDescriptor.h"

namespace orv {

std::error_code ExchangeFiles(const std::filesystem::path& from, const std::filesystem::path& to) {
  // The tests try the way taken on file systems without the exchange.
  if (FaultSwitch("no-exchange")) return std::make_error_code(std::errc::invalid_argument);
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) != 0) return LastError();
  return {};
}

}  // namespace orv
