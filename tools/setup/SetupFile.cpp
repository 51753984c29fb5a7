#include "tools/setup/SetupFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/ReplaceFile.h"
#include "tools/setup/DefaultConfig.h"

namespace orv {

namespace {

SetupResult Failure(const std::filesystem::path& file, const std::string& why) {
  return {SetupOutcome::Written, "cannot write " + file.string() + ": " + why};
}

}  // namespace

SetupResult WriteSetupFile(const std::filesystem::path& file, bool ifMissing) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  const bool exists = std::filesystem::exists(status);
  if (exists && ifMissing) return {SetupOutcome::LeftAlone, ""};
  if (exists && !std::filesystem::is_regular_file(status)) return Failure(file, "not a regular file");

  std::vector<std::uint8_t> bytes;
  if (exists) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Failure(file, "the existing file cannot be read");
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return Failure(file, "the existing file cannot be read");
  }
  if (bytes.size() < ProgramConfig::kSize) bytes.resize(ProgramConfig::kSize, 0);

  ProgramConfig config;
  std::copy_n(bytes.begin(), ProgramConfig::kSize, config.bytes().begin());
  WriteDefaultConfig(config);
  std::copy(config.bytes().begin(), config.bytes().end(), bytes.begin());

  if (const std::error_code written = ReplaceFile(file, bytes)) return Failure(file, written.message());
  return {SetupOutcome::Written, ""};
}

}  // namespace orv
