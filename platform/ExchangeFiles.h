#pragma once
// renameat2(RENAME_EXCHANGE): the two names swap their files in one step, so
// that each name always names a file, and the file that was under `to` is
// handed back under `from` to be looked at. EINVAL where the file system
// cannot exchange.
#include <filesystem>
#include <system_error>

namespace orv {

[[nodiscard]] std::error_code ExchangeFiles(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace orv
