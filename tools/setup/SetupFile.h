#pragma once
// Writing ORV.CFG with the setup program's settings. An existing file keeps
// every byte the settings do not own, including any bytes behind the record;
// a file shorter than the record is filled up with zeros.
#include <filesystem>
#include <string>

namespace orv {

enum class SetupOutcome { Written, LeftAlone };

struct SetupResult {
  SetupOutcome outcome = SetupOutcome::Written;
  std::string error;  // empty on success
};

// With ifMissing, an existing file is left alone.
SetupResult WriteSetupFile(const std::filesystem::path& file, bool ifMissing);

}  // namespace orv
