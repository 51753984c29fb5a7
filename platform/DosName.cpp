/*
 * Maps a DOS name to a path by trying the upper-case spelling first and scanning the directory
 * only when that is missing; also finds the running program's directory through /proc.
 */
#include "platform/DosName.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace orv {

namespace {
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}
}  // namespace

std::filesystem::path FindDosName(const std::filesystem::path& directory, std::string_view dosName) {
  std::string upper(dosName);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const std::filesystem::path exact = directory / upper;
  std::error_code ec;
  if (std::filesystem::exists(exact, ec)) return exact;
  // The iterator needs a dot for the current directory, while the results are still built on the
  // directory as given.
  const std::filesystem::path dir = directory.empty() ? std::filesystem::path(".") : directory;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // With readme.txt on disk, a request for ReadMe.txt misses as README.TXT and matches here,
    // returned as stored.
    if (SameIgnoringCase(name, upper)) return directory / name;
  }
  // Also reached when the directory cannot be read, so a returned path need not exist.
  return exact;
}

std::filesystem::path ProgramDirectoryPath() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path();
  return exe.parent_path();
}

}  // namespace orv
