/*
 * Finds the last row, and in each row the last column, with something to see, and turns the cells
 * up to there into coloured UTF-8 text.
 */
#include "platform/KeptFrame.h"

#include <optional>

#include "platform/AnsiAttr.h"
#include "platform/Cp437.h"

namespace orv {

namespace {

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
  std::string out;
  for (int row = 1; row <= rows; ++row) {
    // Empty for each row, since the row before ended with a reset.
    std::optional<std::uint8_t> rendition;
    const int length = VisibleLength(frame, row);
    for (int col = 1; col <= length; ++col) {
      const Cell& cell = frame.at(row, col);
      out += SgrChange(rendition, cell.attr, monochrome);
      rendition = cell.attr;
      AppendUtf8(out, Cp437ToUnicode(cell.ch));
    }
    out += "\x1b[0m\r\n";
  }
  return out;
}

}  // namespace orv
