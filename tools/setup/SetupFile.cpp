/*
 * Handles an ORV.CFG as raw bytes: it reads them, swaps the record at their start and writes the
 * whole back. ReadConfigFile checks the file's kind and size before it hands over any bytes, and
 * Record and SetRecord rely on that size. WriteSetupFile joins the parts: it starts from the
 * defaults or from the existing file's bytes, and WriteConfigFile then replaces the file the name
 * leads to.
 */
#include "tools/setup/SetupFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/ReplaceFile.h"
#include "tools/setup/DefaultConfig.h"

namespace orv {

namespace {

// Links followed at most, as the system's own limit on a path.
constexpr int kMostLinks = 40;

// The outcome is Written here too, so only the non-empty error tells a failure from a success.
SetupResult Failure(const std::filesystem::path& file, const std::string& why) {
  return {SetupOutcome::Written, "cannot write " + file.string() + ": " + why};
}

}  // namespace

ProgramConfig ConfigFile::Record() const {
  ProgramConfig config;
  // Needs at least kSize bytes, which DefaultConfigFile and a successful ReadConfigFile provide.
  std::copy_n(bytes.begin(), ProgramConfig::kSize, config.bytes().begin());
  return config;
}

void ConfigFile::SetRecord(const ProgramConfig& config) {
  std::copy(config.bytes().begin(), config.bytes().end(), bytes.begin());
}

ConfigFile DefaultConfigFile() {
  ConfigFile file{std::vector<std::uint8_t>(ProgramConfig::kSize, 0)};
  ProgramConfig config;
  WriteDefaultConfig(config);
  file.SetRecord(config);
  return file;
}

ConfigRead ReadConfigFile(const std::filesystem::path& file, ConfigFile& config, bool longerTaken) {
  const auto unreadable = [&](const char* why) { return ConfigRead{ReadRefusal::Unreadable, file.string() + why}; };
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) return unreadable(" does not exist");
  if (!std::filesystem::is_regular_file(status)) return unreadable(" is not a regular file");
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes;
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A failed open sets the fail bit without the end-of-file bit, so it is refused here instead of
  // passing for an empty file of the wrong size.
  if (!in.good() && !in.eof()) return unreadable(" cannot be read");
  const std::size_t size = bytes.size();
  if (size < ProgramConfig::kSize || (size > ProgramConfig::kSize && !longerTaken)) {
    const std::string record = std::to_string(ProgramConfig::kSize);
    std::string why = file.string() + " is " + std::to_string(size) + " bytes, not the " + record + " of an ORV.CFG";
    if (size > ProgramConfig::kSize) why += " (--force takes its first " + record + " bytes and keeps the rest)";
    return {ReadRefusal::WrongSize, why};
  }
  // Reached only when the checks have passed; a refused read leaves the caller's bytes as they
  // were.
  config.bytes = std::move(bytes);
  return {};
}

std::filesystem::path FileNamedBy(const std::filesystem::path& file) {
  std::filesystem::path named = file;
  std::error_code ec;
  // A relative target counts from the link's own directory: /a/ORV.CFG linked to ../b/X.CFG gives
  // /a/../b/X.CFG. A link to a missing file yields that missing name.
  for (int i = 0; i < kMostLinks && std::filesystem::is_symlink(named, ec); ++i) {
    const std::filesystem::path target = std::filesystem::read_symlink(named, ec);
    if (ec) break;
    named = target.is_absolute() ? target : named.parent_path() / target;
  }
  return named;
}

std::error_code WriteConfigFile(const std::filesystem::path& file, const ConfigFile& config) {
  return ReplaceFile(FileNamedBy(file), config.bytes);
}

SetupResult WriteSetupFile(const std::filesystem::path& file, bool ifMissing) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  const bool exists = std::filesystem::exists(status);
  if (exists && ifMissing) return {SetupOutcome::LeftAlone, ""};
  if (exists && !std::filesystem::is_regular_file(status)) return Failure(file, "not a regular file");

  ConfigFile config = DefaultConfigFile();
  // An existing file must be exactly kSize bytes here. Its record is the base, so what
  // WriteDefaultConfig does not set is kept.
  if (exists) {
    if (const ConfigRead read = ReadConfigFile(file, config); !read.why.empty()) return Failure(file, read.why);
    ProgramConfig record = config.Record();
    WriteDefaultConfig(record);
    config.SetRecord(record);
  }
  if (const std::error_code written = WriteConfigFile(file, config)) return Failure(file, written.message());
  return {SetupOutcome::Written, ""};
}

}  // namespace orv
