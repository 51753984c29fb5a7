/*
 * Reads and writes the fields of a user record directly in its stored bytes, and converts flag and
 * attribute bytes to and from eight-character texts. The text accessors pass a field's offset and
 * maximum length to the field codec, so nothing is cached and a change shows at once in bytes().
 * In both text forms, position p stands for bit p.
 */
#include "data/UserRecord.h"

#include "data/FieldCodec.h"

namespace orv {

namespace {
constexpr std::uint8_t kMarkSet = 0xFE, kMarkClear = 0xF9;
}  // namespace

void UserRecord::SetU16(std::size_t offset, std::uint16_t v) { PutU16(bytes_, offset, v); }

// Each text field takes a length byte plus its maximum, so the offsets follow from the sizes: the
// name fills 0 to 35 and the city starts at 36. Changing a maximum would shift the fields behind
// it and break the file layout.
std::string UserRecord::Name() const { return GetText(bytes_, kNameAt, kNameMax); }
void UserRecord::SetName(const std::string& v) { PutText(bytes_, kNameAt, kNameMax, v); }
std::string UserRecord::City() const { return GetText(bytes_, kCityAt, kCityMax); }
void UserRecord::SetCity(const std::string& v) { PutText(bytes_, kCityAt, kCityMax, v); }
std::string UserRecord::Password() const { return GetText(bytes_, kPasswordAt, kPasswordMax); }
void UserRecord::SetPassword(const std::string& v) { PutText(bytes_, kPasswordAt, kPasswordMax, v); }
std::string UserRecord::DataPhone() const { return GetText(bytes_, kDataPhoneAt, kPhoneMax); }
void UserRecord::SetDataPhone(const std::string& v) { PutText(bytes_, kDataPhoneAt, kPhoneMax, v); }
std::string UserRecord::HomePhone() const { return GetText(bytes_, kHomePhoneAt, kPhoneMax); }
void UserRecord::SetHomePhone(const std::string& v) { PutText(bytes_, kHomePhoneAt, kPhoneMax, v); }
std::string UserRecord::LastTime() const { return GetText(bytes_, kLastTimeAt, kTimeMax); }
void UserRecord::SetLastTime(const std::string& v) { PutText(bytes_, kLastTimeAt, kTimeMax, v); }
std::string UserRecord::LastDate() const { return GetText(bytes_, kLastDateAt, kDateMax); }
void UserRecord::SetLastDate(const std::string& v) { PutText(bytes_, kLastDateAt, kDateMax, v); }

// The other seven flags of the bank are kept: setting bit 2 turns 0x81 into 0x85. The bank must be
// 0 to 3, as the byte after the fourth bank belongs to Credit.
void UserRecord::SetFlagBit(int bank, int bit, bool set) {
  const auto mask = static_cast<std::uint8_t>(1u << bit);
  const std::uint8_t flags = Flag(bank);
  SetFlag(bank, set ? flags | mask : flags & static_cast<std::uint8_t>(~mask));
}

// Bit 0 comes first, the reverse of the usual binary notation: 0x05 gives "X-X-----".
std::string FlagText(std::uint8_t flags) {
  std::string text(8, '-');
  for (int p = 0; p < 8; ++p) {
    if (flags & (1 << p)) text[static_cast<std::size_t>(p)] = 'X';
  }
  return text;
}

// Only a capital X sets a bit. A short text leaves the remaining bits clear, so "X-X" gives 0x05,
// and characters past the eighth are ignored.
std::uint8_t FlagTextToByte(const std::string& text) {
  unsigned value = 0;
  for (std::size_t p = 0; p < 8 && p < text.size(); ++p) {
    if (text[p] == 'X') value |= 1U << p;
  }
  return static_cast<std::uint8_t>(value);
}

std::string AttribMarks(std::uint8_t attrib) {
  std::string marks(8, static_cast<char>(kMarkClear));
  for (int k = 0; k < 8; ++k) {
    if (attrib & (1 << k)) marks[static_cast<std::size_t>(k)] = static_cast<char>(kMarkSet);
  }
  return marks;
}

std::uint8_t AttribMarksToByte(const std::string& marks) {
  unsigned value = 0;
  for (std::size_t k = 0; k < 8 && k < marks.size(); ++k) {
    // The cast back to unsigned is needed where char is signed: the mark would otherwise compare
    // as -2 against 254 and no bit would be set.
    if (static_cast<std::uint8_t>(marks[k]) == kMarkSet) value |= 1U << k;
  }
  return static_cast<std::uint8_t>(value);
}

}  // namespace orv
