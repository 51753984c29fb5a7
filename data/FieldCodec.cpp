/*
 * Reads and writes little-endian integers and length-prefixed texts at byte offsets in a record.
 * The signed and 32-bit forms rest on the unsigned 16-bit ones, so the machine's own byte order
 * plays no part. No offset is checked: the caller must see that the whole field lies inside the
 * span.
 */
#include "data/FieldCodec.h"

#include <algorithm>

namespace orv {

void PutU16(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value) {
  bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::int16_t GetI16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::int16_t>(GetU16(bytes, offset));
}

void PutI16(std::span<std::uint8_t> bytes, std::size_t offset, std::int16_t value) {
  PutU16(bytes, offset, static_cast<std::uint16_t>(value));
}

std::int32_t GetI32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  // The low word comes first: bytes 01 00 02 00 give low 1 and high 2, so 131073.
  const std::uint32_t low = GetU16(bytes, offset);
  const std::uint32_t high = GetU16(bytes, offset + 2);
  return static_cast<std::int32_t>(low | (high << 16));
}

void PutI32(std::span<std::uint8_t> bytes, std::size_t offset, std::int32_t value) {
  // Split as unsigned bits, so -2 is stored as FE FF FF FF.
  const auto bits = static_cast<std::uint32_t>(value);
  PutU16(bytes, offset, static_cast<std::uint16_t>(bits & 0xFFFF));
  PutU16(bytes, offset + 2, static_cast<std::uint16_t>(bits >> 16));
}

std::string GetText(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t maxLength) {
  return std::string(TextView(bytes, offset, maxLength));
}

void PutText(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t maxLength, const std::string& text) {
  // The length goes into one byte, so maxLength must not exceed 255.
  const std::size_t length = std::min(text.size(), maxLength);
  bytes[offset] = static_cast<std::uint8_t>(length);
  std::copy_n(text.begin(), length, bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1));
}

}  // namespace orv
