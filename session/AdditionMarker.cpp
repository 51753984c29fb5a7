#include "session/AdditionMarker.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

#include "data/FieldCodec.h"
#include "platform/DosName.h"
#include "platform/ReplaceFile.h"
#include "session/OwnFileNames.h"

namespace orv {

namespace {

constexpr std::string_view kMagic = "ORVADD1\n";
constexpr std::size_t kUsersSizeAt = kMagic.size(), kLastReadSizeAt = kUsersSizeAt + 4, kUserAt = kLastReadSizeAt + 4,
                      kLastReadAt = kUserAt + UserRecord::kSize;
// No LASTREAD.BBS is appended to.
constexpr std::int32_t kNoLastRead = -1;

// The last-read record is there only with the extended last-read option.
std::size_t MarkerSize(bool withLastRead) { return kLastReadAt + (withLastRead ? LastReadRecord::kSize : 0); }

}  // namespace

std::vector<std::uint8_t> MarkerBytes(const AdditionMarker& marker) {
  std::vector<std::uint8_t> bytes(MarkerSize(marker.lastReadSize.has_value()), 0);
  std::copy(kMagic.begin(), kMagic.end(), bytes.begin());
  PutI32(bytes, kUsersSizeAt, static_cast<std::int32_t>(marker.usersSize));
  PutI32(bytes, kLastReadSizeAt,
         marker.lastReadSize ? static_cast<std::int32_t>(*marker.lastReadSize) : kNoLastRead);
  std::copy(marker.user.bytes().begin(), marker.user.bytes().end(), bytes.begin() + kUserAt);
  if (marker.lastReadSize) {
    std::copy(marker.lastRead.bytes().begin(), marker.lastRead.bytes().end(), bytes.begin() + kLastReadAt);
  }
  return bytes;
}

std::optional<AdditionMarker> ParseMarker(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kLastReadAt || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) return std::nullopt;
  const std::int32_t usersSize = GetI32(bytes, kUsersSizeAt), lastReadSize = GetI32(bytes, kLastReadSizeAt);
  if (usersSize < 0 || lastReadSize < kNoLastRead || bytes.size() != MarkerSize(lastReadSize != kNoLastRead)) {
    return std::nullopt;
  }
  AdditionMarker marker;
  marker.usersSize = static_cast<std::uint64_t>(usersSize);
  marker.user.Assign(bytes.subspan(kUserAt, UserRecord::kSize));
  if (lastReadSize != kNoLastRead) {
    marker.lastReadSize = static_cast<std::uint64_t>(lastReadSize);
    std::copy_n(bytes.begin() + kLastReadAt, LastReadRecord::kSize, marker.lastRead.bytes().begin());
  }
  return marker;
}

std::error_code WriteAdditionMarker(const std::filesystem::path& board, const AdditionMarker& marker) {
  return ReplaceFile(board / kAdditionMarker, MarkerBytes(marker));
}

void RemoveAdditionMarker(const std::filesystem::path& board) {
  std::error_code ignored;
  std::filesystem::remove(FindDosName(board, kAdditionMarker), ignored);
}

FoundMarker FindAdditionMarker(const std::filesystem::path& board) {
  const std::filesystem::path path = FindDosName(board, kAdditionMarker);
  std::error_code ec;
  // Only a plain file of this program's: a link or anything else in its
  // place is not read.
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) return {};
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return {true, in.bad() ? std::nullopt : ParseMarker(bytes)};
}

}  // namespace orv
