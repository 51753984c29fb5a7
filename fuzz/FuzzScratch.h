#pragma once
// A directory of this process for the files a target hands to a reader that
// opens files itself; removed when the process ends normally.
#include <filesystem>
#include <string_view>

#include "fuzz/FuzzTargets.h"

namespace orv::fuzz {

const std::filesystem::path& ScratchDirectory();
// Replaces the file of this name in the scratch directory with the bytes.
void WriteScratchFile(std::string_view name, FuzzBytes bytes);

}  // namespace orv::fuzz
