/*
 * Gets and sets single fields directly in the raw bytes of the companion records through the
 * FieldCodec functions, so bytes outside a field stay as they were.
 */
#include "data/CompanionRecords.h"

#include "data/FieldCodec.h"

namespace orv {

std::uint16_t LastReadRecord::Entry(int board) const {
  // Board 1 lies at offset 0 and board 200 at 398, the last pair of the 400 bytes.
  return GetU16(bytes_, 2 * static_cast<std::size_t>(board - 1));
}
void LastReadRecord::SetEntry(int board, std::uint16_t value) {
  PutU16(bytes_, 2 * static_cast<std::size_t>(board - 1), value);
}

std::int32_t SysInfoRecord::CallCount() const { return GetI32(bytes_, 0); }
void SysInfoRecord::SetCallCount(std::int32_t value) { PutI32(bytes_, 0, value); }
// The length byte is at 4 and the text at 5..39, just short of the kept bytes from 40 on.
std::string SysInfoRecord::LastCaller() const { return GetText(bytes_, 4, kLastCallerMax); }
void SysInfoRecord::SetLastCaller(const std::string& name) { PutText(bytes_, 4, kLastCallerMax, name); }

std::string BbsConfig::SysopName() const { return GetText(bytes_, kSysopNameAt, kSysopNameMax); }
void BbsConfig::SetSysopName(const std::string& name) { PutText(bytes_, kSysopNameAt, kSysopNameMax, name); }

}  // namespace orv
