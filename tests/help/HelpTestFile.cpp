/*
 * Keeps a compiled help file both as bytes in memory and as ORV.HLP in a temporary directory of
 * its own. Positions are worked out from the bytes, so tests can change these in place and then
 * call Write to bring the file on disk up to date.
 */
#include "help/HelpTestFile.h"

#include <algorithm>
#include <fstream>
#include <random>

#include "help/HelpFormat.h"
#include "tools/helpc/HelpCompiler.h"

namespace orv::test {

HelpTestFile::HelpTestFile() {
  std::random_device random;
  dir_ = std::filesystem::temp_directory_path() / ("orv-help-" + std::to_string(random()));
  std::filesystem::create_directories(dir_);
  path_ = dir_ / "ORV.HLP";
}

HelpTestFile::~HelpTestFile() {
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void HelpTestFile::Compile(const std::string& source) {
  bytes_ = helpc::CompileHelp(source);
  Write();
}

void HelpTestFile::Write() const {
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
}

HelpIndex HelpTestFile::Index() const {
  const std::size_t first = helpfile::FirstReadSize(bytes_.size());
  return HelpIndex::Read(std::span<const std::uint8_t>(bytes_.data(), std::min(first, bytes_.size())));
}

// Without an end mark the result is one past the size, so it has to be taken before the mark is
// changed.
std::size_t HelpTestFile::HeaderStart() const {
  return static_cast<std::size_t>(std::find(bytes_.begin(), bytes_.end(), helpfile::kEndOfText) - bytes_.begin()) +
         1;
}

// The page needs an offset in the index as it stands now; take positions before damaging the
// header.
std::size_t HelpTestFile::PageStart(int page) const { return *Index().PageOffset(page); }

std::size_t HelpTestFile::LinkCountAt(int page) const {
  const std::size_t start = PageStart(page);
  return start + helpfile::Word(bytes_, start + helpfile::kTextLengthOffset) + helpfile::kLinkCountAfterText;
}

}  // namespace orv::test
