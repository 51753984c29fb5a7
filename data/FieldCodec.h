#pragma once
// Field-by-field access to little-endian record bytes. Texts are
// length-prefixed: a text of maximum length N takes N + 1 bytes, the first
// holding the length. Reading clamps a damaged length to N; writing keeps the
// bytes behind the new length as they were.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orv {

inline std::uint16_t GetU16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}
void PutU16(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value);
std::int16_t GetI16(std::span<const std::uint8_t> bytes, std::size_t offset);
void PutI16(std::span<std::uint8_t> bytes, std::size_t offset, std::int16_t value);
std::int32_t GetI32(std::span<const std::uint8_t> bytes, std::size_t offset);
void PutI32(std::span<std::uint8_t> bytes, std::size_t offset, std::int32_t value);

std::string GetText(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t maxLength);
// The same text seen in the record's bytes, for scans that only compare or
// copy it: valid while the bytes are.
inline std::string_view TextView(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t maxLength) {
  const std::size_t length = bytes[offset] < maxLength ? bytes[offset] : maxLength;
  return {reinterpret_cast<const char*>(bytes.data() + offset + 1), length};
}
// Stores at most maxLength characters of text.
void PutText(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t maxLength, const std::string& text);

}  // namespace orv
