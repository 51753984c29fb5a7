/*
 * Answers from the environment and the proc file system, with a fallback or no value where they
 * tell nothing.
 */
#include "platform/ProcessInfo.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace orv {

std::string UserShell() {
  const char* shell = std::getenv("SHELL");
  return shell != nullptr && *shell != '\0' ? shell : "/bin/sh";
}

std::optional<std::uint64_t> ResidentMemoryBytes() {
  // /proc/self/statm: total and resident size in pages, then more.
  std::ifstream statm("/proc/self/statm");
  std::uint64_t totalPages = 0, residentPages = 0;
  if (!(statm >> totalPages >> residentPages)) return std::nullopt;
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pageSize <= 0) return std::nullopt;
  // With pages of 4096 bytes, 2560 resident pages make 10485760 bytes.
  return residentPages * static_cast<std::uint64_t>(pageSize);
}

}  // namespace orv
