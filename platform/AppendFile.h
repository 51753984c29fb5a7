#pragma once
// Adding text to the end of a log file in one open: a missing file is made
// owner-only (rw-------), a symbolic link in its place is refused, and so
// is a FIFO without a reader (the open fails instead of waiting for one).
#include <filesystem>
#include <string_view>
#include <system_error>

namespace orv {

[[nodiscard]] std::error_code AppendToFile(const std::filesystem::path& file, std::string_view text);

}  // namespace orv
