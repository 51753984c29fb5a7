#pragma once
// One 158-byte record of USERS.BBS. The record keeps its file bytes; the
// accessors decode and encode the fields in place, so bytes no field owns
// (Extra, text bytes behind a length) travel with the record unchanged.
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "data/FieldCodec.h"

namespace orv {

// Record numbers are 16-bit signed: USERS.BBS holds at most this many records.
inline constexpr int kMaxRecords = 32768;

class UserRecord {
 public:
  static constexpr std::size_t kSize = 158;
  using Bytes = std::array<std::uint8_t, kSize>;

  // Maximum lengths of the text fields.
  static constexpr std::size_t kNameMax = 35, kCityMax = 25, kPasswordMax = 15, kPhoneMax = 12,
                               kTimeMax = 5, kDateMax = 8;
  static constexpr std::size_t kExtraAt = 150, kExtraSize = 8;

  UserRecord() { bytes_.fill(0); }
  explicit UserRecord(const Bytes& bytes) : bytes_(bytes) {}

  const Bytes& bytes() const { return bytes_; }
  Bytes& bytes() { return bytes_; }
  // The record's bytes taken from a block read (kSize of them).
  void Assign(std::span<const std::uint8_t> bytes) { std::memcpy(bytes_.data(), bytes.data(), kSize); }

  // The texts as views of the record's bytes, valid while the record is:
  // for scans that compare or copy them. The kTextReach bytes from a view's
  // start all lie in the record, whatever the text's length, so that a copy
  // may move them in one piece.
  static constexpr std::size_t kTextReach = 32;
  std::string_view NameView() const { return TextView(bytes_, kNameAt, kNameMax); }
  std::string_view CityView() const { return TextView(bytes_, kCityAt, kCityMax); }
  std::string_view PasswordView() const { return TextView(bytes_, kPasswordAt, kPasswordMax); }
  std::string_view LastTimeView() const { return TextView(bytes_, kLastTimeAt, kTimeMax); }
  std::string_view LastDateView() const { return TextView(bytes_, kLastDateAt, kDateMax); }

  std::string Name() const;
  void SetName(const std::string& v);
  std::string City() const;
  void SetCity(const std::string& v);
  std::string Password() const;
  void SetPassword(const std::string& v);
  std::string DataPhone() const;
  void SetDataPhone(const std::string& v);
  std::string HomePhone() const;
  void SetHomePhone(const std::string& v);
  std::string LastTime() const;
  void SetLastTime(const std::string& v);
  std::string LastDate() const;
  void SetLastDate(const std::string& v);

  std::uint8_t Attrib() const { return bytes_[119]; }
  void SetAttrib(std::uint8_t v) { bytes_[119] = v; }
  // Flag byte 0..3 = A..D.
  std::uint8_t Flag(int bank) const { return bytes_[120 + static_cast<std::size_t>(bank)]; }
  void SetFlag(int bank, std::uint8_t v) { bytes_[120 + static_cast<std::size_t>(bank)] = v; }
  // Sets or clears one flag: bit 0..7 of a bank is flag 1..8.
  void SetFlagBit(int bank, int bit, bool set);

  std::uint16_t Credit() const { return U16(124); }
  void SetCredit(std::uint16_t v) { SetU16(124, v); }
  std::uint16_t Pending() const { return U16(126); }
  void SetPending(std::uint16_t v) { SetU16(126, v); }
  std::uint16_t TimesPosted() const { return U16(128); }
  void SetTimesPosted(std::uint16_t v) { SetU16(128, v); }
  std::uint16_t HighMsgRead() const { return U16(130); }
  void SetHighMsgRead(std::uint16_t v) { SetU16(130, v); }
  std::uint16_t SecLvl() const { return U16(132); }
  void SetSecLvl(std::uint16_t v) { SetU16(132, v); }
  std::uint16_t Times() const { return U16(134); }
  void SetTimes(std::uint16_t v) { SetU16(134, v); }
  std::uint16_t Ups() const { return U16(136); }
  void SetUps(std::uint16_t v) { SetU16(136, v); }
  std::uint16_t Downs() const { return U16(138); }
  void SetDowns(std::uint16_t v) { SetU16(138, v); }
  std::uint16_t UpK() const { return U16(140); }
  void SetUpK(std::uint16_t v) { SetU16(140, v); }
  std::uint16_t DownK() const { return U16(142); }
  void SetDownK(std::uint16_t v) { SetU16(142, v); }
  std::int16_t TodayK() const { return static_cast<std::int16_t>(U16(144)); }
  void SetTodayK(std::int16_t v) { SetU16(144, static_cast<std::uint16_t>(v)); }
  std::int16_t Elapsed() const { return static_cast<std::int16_t>(U16(146)); }
  void SetElapsed(std::int16_t v) { SetU16(146, static_cast<std::uint16_t>(v)); }
  std::uint16_t ScreenLength() const { return U16(148); }
  void SetScreenLength(std::uint16_t v) { SetU16(148, v); }
  // The eight bytes behind the fields, kept as they are.
  std::span<const std::uint8_t> Extra() const { return std::span(bytes_).subspan(kExtraAt, kExtraSize); }

 private:
  // Where the text fields begin.
  static constexpr std::size_t kNameAt = 0, kCityAt = 36, kPasswordAt = 62, kDataPhoneAt = 78, kHomePhoneAt = 91,
                               kLastTimeAt = 104, kLastDateAt = 110;
  static_assert(kLastDateAt + 1 + kTextReach <= kSize);  // the text field furthest in

  std::uint16_t U16(std::size_t offset) const { return GetU16(bytes_, offset); }
  void SetU16(std::size_t offset, std::uint16_t v);
  Bytes bytes_;
};

// Attribute bits of UserRecord::Attrib.
namespace attrib {
constexpr std::uint8_t kDeleted = 0x01, kScreenClear = 0x02, kMore = 0x04, kAnsi = 0x08, kNoKill = 0x10,
                       kIgnoreDownloadHours = 0x20, kAnsiEditor = 0x40;
}

// "X" for a set bit, "-" for a clear one; bit 0 leftmost.
std::string FlagText(std::uint8_t flags);
std::uint8_t FlagTextToByte(const std::string& text);
// "■" (FEh) for a set bit, "∙" (F9h) for a clear one; eight marks.
std::string AttribMarks(std::uint8_t attrib);
std::uint8_t AttribMarksToByte(const std::string& marks);

}  // namespace orv
