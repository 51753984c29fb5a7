#pragma once
// The record of an add user's intent, USERS.ADD in the board directory:
// written before the two appends and removed after them, it holds both
// files' sizes before the appends and the bytes of the records appended.
// Start-up cuts a file back only by it: a file exactly its marked size plus
// the marked record, holding those bytes. Anything else (the board's own
// append, a user the board added meanwhile) is left alone.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

#include "data/CompanionRecords.h"
#include "data/UserRecord.h"

namespace orv {

struct AdditionMarker {
  std::uint64_t usersSize = 0;
  UserRecord user;
  // With the extended last-read option: LASTREAD.BBS's size and record.
  std::optional<std::uint64_t> lastReadSize;
  LastReadRecord lastRead;
};

std::vector<std::uint8_t> MarkerBytes(const AdditionMarker& marker);
// None for bytes that are not a whole marker (one cut off as it was written).
std::optional<AdditionMarker> ParseMarker(std::span<const std::uint8_t> bytes);

// The marker written whole and flushed (ReplaceFile), and removed again.
[[nodiscard]] std::error_code WriteAdditionMarker(const std::filesystem::path& board, const AdditionMarker& marker);
void RemoveAdditionMarker(const std::filesystem::path& board);
// What start-up finds in the board directory (the name in any case): no
// marker, or one; its contents none when it is not a whole marker.
struct FoundMarker {
  bool present = false;
  std::optional<AdditionMarker> marker;
};
FoundMarker FindAdditionMarker(const std::filesystem::path& board);

}  // namespace orv
