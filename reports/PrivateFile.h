#pragma once
// Writing a file only its owner may read or write (rw-------), for reports
// that hold secrets such as a user's password. The bytes go to a new
// temporary file beside the target, are flushed and renamed over it, so an
// existing file of the name is replaced whole and gets the same bits, and a
// link of that name is replaced rather than followed.
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

namespace orv {

std::error_code WritePrivateFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

}  // namespace orv
