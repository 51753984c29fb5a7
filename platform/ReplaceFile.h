#pragma once
// Writing a whole file so that it is never seen half-written: the bytes go to
// a temporary file in the same directory, are flushed to the disk, and the
// temporary file is renamed over the target (see ReplacementFile). An
// existing target keeps its permission bits; a new one gets rw-rw-rw- less
// the umask; an owner-only one (it holds a password) gets rw------- whatever
// the target had.
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

#include "platform/ReplacementFile.h"

namespace orv {

std::error_code ReplaceFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                            ReplacementAccess access = ReplacementAccess::Target);

}  // namespace orv
