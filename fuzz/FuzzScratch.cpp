/*
 * Creates one temporary directory on first use, keeps it until static objects are destroyed, and
 * writes whole files into it by name.
 */
#include "fuzz/FuzzScratch.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace orv::fuzz {

namespace {

class Scratch {
 public:
  Scratch() {
    const char* base = std::getenv("TMPDIR");
    // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/orv-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    path_ = pattern;
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

const std::filesystem::path& ScratchDirectory() {
  static const Scratch scratch;
  return scratch.path();
}

void WriteScratchFile(std::string_view name, FuzzBytes bytes) {
  std::ofstream out(ScratchDirectory() / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write also leaves the stream failed, so this test covers them.
  if (!out.flush()) throw std::runtime_error("cannot write the scratch file " + std::string(name));
}

}  // namespace orv::fuzz
