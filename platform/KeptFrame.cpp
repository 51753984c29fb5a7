#include "platform/KeptFrame.h"

#include <algorithm>
#include <optional>

#include "platform/AnsiAttr.h"
#include "platform/Cp437.h"

namespace orv {

namespace {

// The attribute a terminal's screen is taken to start in: text kept in it
// is written in the terminal's own colours.
constexpr std::uint8_t kTerminalsOwnAttr = 0x07;
constexpr const char* kOwnRendition = "\x1b[0m";

// Only the background bits count: a space with attribute 07h is invisible, one with 17h shows blue
// and is kept.
bool Invisible(const Cell& cell) {
  const bool blank = cell.ch == ' ' || cell.ch == 0x00 || cell.ch == 0xFF;
  return blank && (cell.attr & 0x70) == 0;
}

int VisibleLength(const Frame& frame, int row) {
  int length = kScreenCols;
  while (length > 0 && Invisible(frame.at(row, length))) --length;
  return length;
}

}  // namespace

std::string KeptFrameText(const Frame& frame, bool monochrome) {
  int rows = kScreenRows;
  while (rows > 0 && VisibleLength(frame, rows) == 0) --rows;
  if (frame.cursorVisible) rows = std::max(rows, std::min(frame.cursorRow - 1, kScreenRows));
  std::string out;
  for (int row = 1; row <= rows; ++row) {
    std::optional<std::uint8_t> rendition;  // none: unknown, or the terminal's own
    bool own = false;
    const int length = VisibleLength(frame, row);
    for (int col = 1; col <= length; ++col) {
      const Cell& cell = frame.at(row, col);
      if (cell.attr == kTerminalsOwnAttr) {
        if (!own) out += kOwnRendition;
        own = true;
        rendition.reset();
      } else {
        out += SgrChange(rendition, cell.attr, monochrome);
        own = false;
        rendition = cell.attr;
      }
      AppendUtf8(out, Cp437ToUnicode(cell.ch));
    }
    out += std::string(kOwnRendition) + "\r\n";
  }
  return out;
}

}  // namespace orv
