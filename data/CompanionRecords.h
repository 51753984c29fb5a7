#pragma once
// The board's companion records: LASTREAD.BBS, SYSINFO.BBS and the part of
// CONFIG.BBS the program reads. Each keeps its file bytes whole.
#include <array>
#include <cstdint>
#include <string>

namespace orv {

// 200 last-read pointers, one per message board (1..200).
class LastReadRecord {
 public:
  static constexpr std::size_t kSize = 400;
  static constexpr int kBoards = 200;
  using Bytes = std::array<std::uint8_t, kSize>;

  LastReadRecord() { bytes_.fill(0); }
  const Bytes& bytes() const { return bytes_; }
  Bytes& bytes() { return bytes_; }
  std::uint16_t Entry(int board) const;  // board 1..200
  void SetEntry(int board, std::uint16_t value);

 private:
  Bytes bytes_;
};

// Record 0 of SYSINFO.BBS; bytes 40..167 are the board's and kept.
class SysInfoRecord {
 public:
  static constexpr std::size_t kSize = 168;
  static constexpr std::size_t kLastCallerMax = 35;
  using Bytes = std::array<std::uint8_t, kSize>;

  SysInfoRecord() { bytes_.fill(0); }
  const Bytes& bytes() const { return bytes_; }
  Bytes& bytes() { return bytes_; }
  std::int32_t CallCount() const;
  void SetCallCount(std::int32_t value);
  std::string LastCaller() const;
  void SetLastCaller(const std::string& name);

 private:
  Bytes bytes_;
};

// The first 9711 bytes of CONFIG.BBS.
class BbsConfig {
 public:
  static constexpr std::size_t kSize = 9711;
  static constexpr std::size_t kSysopNameAt = 766, kSysopNameMax = 35, kExtendedLastReadAt = 805;
  using Bytes = std::array<std::uint8_t, kSize>;

  BbsConfig() { bytes_.fill(0); }
  const Bytes& bytes() const { return bytes_; }
  Bytes& bytes() { return bytes_; }
  std::string SysopName() const;
  void SetSysopName(const std::string& name);
  bool ExtendedLastRead() const { return bytes_[kExtendedLastReadAt] != 0; }
  void SetExtendedLastRead(bool on) { bytes_[kExtendedLastReadAt] = on ? 1 : 0; }

 private:
  Bytes bytes_;
};

}  // namespace orv
