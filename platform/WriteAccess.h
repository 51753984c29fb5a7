#pragma once
// Whether this process may open an existing file for writing, asked without
// opening it: an open for writing, even a brief one, would break another
// program's read lease on the file.
#include <filesystem>
#include <system_error>

namespace orv {

// No error when the file may be written; else the system's reason.
std::error_code WriteAccess(const std::filesystem::path& path);

}  // namespace orv
