#pragma once
// Help files for tests: compiled from a source into a temporary directory,
// and the places of their parts for damaging them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "help/HelpIndex.h"

namespace orv::test {

class HelpTestFile {
 public:
  HelpTestFile();
  ~HelpTestFile();
  HelpTestFile(const HelpTestFile&) = delete;
  HelpTestFile& operator=(const HelpTestFile&) = delete;

  // Compiles the source; bytes() can then be changed and written again.
  void Compile(const std::string& source);
  std::vector<std::uint8_t>& bytes() { return bytes_; }
  const std::filesystem::path& path() const { return path_; }
  void Write() const;

  // The index as the viewer reads it from the first part of bytes().
  HelpIndex Index() const;
  // Absolute offsets in bytes().
  std::size_t HeaderStart() const;
  std::size_t PageStart(int page) const;
  // The link count byte of a page.
  std::size_t LinkCountAt(int page) const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path path_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace orv::test
