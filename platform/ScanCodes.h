#pragma once
// The PC keyboard's scan codes, the one table of them. A key reads as its
// character and the scan code of its physical key; extended keys (function
// and cursor keys, most keys with Ctrl or Alt) read as character 0 and the
// code the BIOS gives them, listed here.
#include <array>
#include <cstdint>
#include <string_view>

namespace orv::scan {

// Keys of the main block.
inline constexpr std::uint8_t kEsc = 0x01, kBackspace = 0x0E, kTab = 0x0F, kEnter = 0x1C, kSpace = 0x39;

// Function keys, alone and with Shift, Ctrl or Alt.
inline constexpr std::uint8_t kF1 = 0x3B, kF2 = 0x3C, kF3 = 0x3D, kF4 = 0x3E, kF5 = 0x3F, kF6 = 0x40, kF7 = 0x41,
                              kF8 = 0x42, kF9 = 0x43, kF10 = 0x44, kF11 = 0x85, kF12 = 0x86;
inline constexpr std::uint8_t kShiftF1 = 0x54, kShiftF2 = 0x55, kShiftF3 = 0x56, kShiftF4 = 0x57, kShiftF5 = 0x58,
                              kShiftF6 = 0x59, kShiftF7 = 0x5A, kShiftF8 = 0x5B, kShiftF9 = 0x5C, kShiftF10 = 0x5D,
                              kShiftF11 = 0x87, kShiftF12 = 0x88;
inline constexpr std::uint8_t kCtrlF1 = 0x5E, kCtrlF2 = 0x5F, kCtrlF3 = 0x60, kCtrlF4 = 0x61, kCtrlF5 = 0x62,
                              kCtrlF6 = 0x63, kCtrlF7 = 0x64, kCtrlF8 = 0x65, kCtrlF9 = 0x66, kCtrlF10 = 0x67,
                              kCtrlF11 = 0x89, kCtrlF12 = 0x8A;
inline constexpr std::uint8_t kAltF1 = 0x68, kAltF2 = 0x69, kAltF3 = 0x6A, kAltF4 = 0x6B, kAltF5 = 0x6C,
                              kAltF6 = 0x6D, kAltF7 = 0x6E, kAltF8 = 0x6F, kAltF9 = 0x70, kAltF10 = 0x71,
                              kAltF11 = 0x8B, kAltF12 = 0x8C;

// Cursor keys (the keypad's digits share their codes), alone or with Shift,
// with Ctrl, with Alt.
inline constexpr std::uint8_t kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kLeft = 0x4B, kCenter = 0x4C, kRight = 0x4D,
                              kEnd = 0x4F, kDown = 0x50, kPgDn = 0x51, kIns = 0x52, kDel = 0x53;
inline constexpr std::uint8_t kCtrlHome = 0x77, kCtrlUp = 0x8D, kCtrlPgUp = 0x84, kCtrlLeft = 0x73,
                              kCtrlCenter = 0x8F, kCtrlRight = 0x74, kCtrlEnd = 0x75, kCtrlDown = 0x91,
                              kCtrlPgDn = 0x76, kCtrlIns = 0x92, kCtrlDel = 0x93, kCtrlTab = 0x94;
inline constexpr std::uint8_t kAltHome = 0x97, kAltUp = 0x98, kAltPgUp = 0x99, kAltLeft = 0x9B, kAltRight = 0x9D,
                              kAltEnd = 0x9F, kAltDown = 0xA0, kAltPgDn = 0xA1, kAltIns = 0xA2, kAltDel = 0xA3,
                              kAltTab = 0xA5;

// The keypad's operators alone, with Ctrl, and with Alt where that differs.
inline constexpr std::uint8_t kPadDivide = 0x35, kPadTimes = 0x37, kPadMinus = 0x4A, kPadPlus = 0x4E;
inline constexpr std::uint8_t kCtrlPadMinus = 0x8E, kCtrlPadPlus = 0x90, kCtrlPadDivide = 0x95,
                              kCtrlPadTimes = 0x96;
inline constexpr std::uint8_t kAltPadDivide = 0xA4, kAltPadEnter = 0xA6;

// Alt with the keys of the digit row: 1 to 9 run on from kAlt1.
inline constexpr std::uint8_t kAlt1 = 0x78, kAlt0 = 0x81, kAltMinus = 0x82, kAltEquals = 0x83;

// The typing keys of the US keyboard row by row: what the row's keys type
// unshifted and shifted, and the scan code of its first key (the codes run
// on along the row).
struct KeyRow {
  std::string_view chars;
  std::string_view shifted;
  std::uint8_t firstScan;
};
inline constexpr std::array<KeyRow, 4> kTypingRows = {{
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
}};

// The scan code of the typing key that types ch (the space bar for a blank);
// 0 when no typing key does.
constexpr std::uint8_t OfChar(char ch) {
  if (ch == ' ') return kSpace;
  for (const KeyRow& row : kTypingRows) {
    for (const std::string_view chars : {row.chars, row.shifted}) {
      const std::size_t at = chars.find(ch);
      if (at != std::string_view::npos) return static_cast<std::uint8_t>(row.firstScan + at);
    }
  }
  return 0;
}

// Alt with a letter reads as character 0 and the letter key's scan code.
constexpr std::uint8_t AltLetter(char letter) { return OfChar(letter); }

}  // namespace orv::scan
