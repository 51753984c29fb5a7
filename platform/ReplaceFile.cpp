/*
 * Takes a ReplacementFile through Create, Append and Commit; on an early return its destructor
 * removes any temporary file, leaving the target untouched.
 */
#include "platform/ReplaceFile.h"

#include "platform/ReplacementFile.h"

namespace orv {

std::error_code ReplaceFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                            ReplacementAccess access) {
  ReplacementFile file;
  if (const std::error_code ec = file.Create(target, access)) return ec;
  if (const std::error_code ec = file.Append(bytes)) return ec;
  return file.Commit();
}

}  // namespace orv
