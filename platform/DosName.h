#pragma once
// DOS file names on a case-sensitive file system: an existing file is found
// whatever the case of its name; a file that does not exist yet gets the
// upper-case name.
#include <filesystem>
#include <string_view>

namespace orv {

std::filesystem::path FindDosName(const std::filesystem::path& directory, std::string_view dosName);

// The directory of the running program file, links resolved.
std::filesystem::path ProgramDirectoryPath();

}  // namespace orv
