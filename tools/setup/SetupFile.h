#pragma once
// Reading and writing ORV.CFG for the setup program. The file is read whole
// and written whole (through a temporary file renamed over it), so every byte
// the settings do not own is kept, including any bytes behind the record; a
// file shorter than the record is filled up with zeros. A symbolic link in
// the file's place is followed: the file it names is written and the link
// stays.
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "data/ProgramConfig.h"

namespace orv {

// The bytes of an ORV.CFG and the record at their start.
struct ConfigFile {
  std::vector<std::uint8_t> bytes;  // at least ProgramConfig::kSize
  ProgramConfig Record() const;
  void SetRecord(const ProgramConfig& config);
};

// A file of the default settings only (zeros elsewhere).
ConfigFile DefaultConfigFile();

// "" or why the file cannot be read; a missing file says so.
std::string ReadConfigFile(const std::filesystem::path& file, ConfigFile& config);
// The file the name stands for: a symbolic link's target, links followed.
std::filesystem::path FileNamedBy(const std::filesystem::path& file);
// Writes the bytes to the file the name stands for.
std::error_code WriteConfigFile(const std::filesystem::path& file, const ConfigFile& config);

enum class SetupOutcome { Written, LeftAlone };

struct SetupResult {
  SetupOutcome outcome = SetupOutcome::Written;
  std::string error;  // empty on success
};

// Writes the default settings into the file (a new one when it is missing);
// with ifMissing, an existing file is left alone.
SetupResult WriteSetupFile(const std::filesystem::path& file, bool ifMissing);

}  // namespace orv
