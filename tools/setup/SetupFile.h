#pragma once
// Reading and writing ORV.CFG for the setup program. The file is read whole
// and written whole (through a temporary file renamed over it), so every byte
// the settings do not own is kept. A file of another size than the record is
// no ORV.CFG (a cut copy, another program's file) and is refused; a longer one
// is taken when asked for, its bytes behind the record kept. A symbolic link
// in the file's place is followed: the file it names is written and the link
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
  std::vector<std::uint8_t> bytes;  // ProgramConfig::kSize, or more where a longer file was taken
  ProgramConfig Record() const;
  void SetRecord(const ProgramConfig& config);
};

// A file of the default settings only (zeros elsewhere).
ConfigFile DefaultConfigFile();

enum class ReadRefusal { None, Unreadable, WrongSize };

struct ConfigRead {
  ReadRefusal refusal = ReadRefusal::None;
  std::string why;  // "" when read; else names the file and what is wrong (a wrong size with the size)
};

// Reads the file; a missing file, one shorter than the record and (unless
// `longerTaken`) one longer than the record are refused.
ConfigRead ReadConfigFile(const std::filesystem::path& file, ConfigFile& config, bool longerTaken = false);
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
