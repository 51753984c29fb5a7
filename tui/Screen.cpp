/*
 * Writes texts, rectangles and attributes into a single Frame of cells and copies areas out and
 * back. Cells are checked one by one with Inside, so an area partly off the screen is clipped
 * while its other cells keep their places. CopyOut and CopyIn share a row-by-row order, so an area
 * must go back with the size it was taken with.
 */
#include "tui/Screen.h"

namespace orv {

void Screen::WriteAt(int row, int column, std::string_view text, std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int c = column + static_cast<int>(i);
    if (Inside(row, c)) frame_.at(row, c) = Cell{static_cast<std::uint8_t>(text[i]), attr};
  }
}

void Screen::FillRect(int row, int column, int height, int width, std::uint8_t ch, std::uint8_t attr) {
  for (int r = row; r < row + height; ++r) {
    for (int c = column; c < column + width; ++c) {
      if (Inside(r, c)) frame_.at(r, c) = Cell{ch, attr};
    }
  }
}

void Screen::FillAttr(int row, int column, int height, int width, std::uint8_t attr) {
  for (int r = row; r < row + height; ++r) {
    for (int c = column; c < column + width; ++c) {
      if (Inside(r, c)) frame_.at(r, c).attr = attr;
    }
  }
}

Cell Screen::CellAt(int row, int column) const { return Inside(row, column) ? frame_.at(row, column) : Cell{}; }

std::vector<Cell> Screen::CopyOut(int row, int column, int height, int width) const {
  std::vector<Cell> cells;
  cells.reserve(static_cast<std::size_t>(height > 0 && width > 0 ? height * width : 0));
  for (int r = row; r < row + height; ++r) {
    for (int c = column; c < column + width; ++c) cells.push_back(CellAt(r, c));
  }
  return cells;
}

void Screen::CopyIn(int row, int column, int height, int width, const std::vector<Cell>& cells) {
  std::size_t i = 0;
  for (int r = row; r < row + height; ++r) {
    // The index also counts cells off the screen: an area 4 wide at column 79 shows 2 cells of
    // each row, and the second row still starts at cell 4.
    for (int c = column; c < column + width && i < cells.size(); ++c, ++i) {
      if (Inside(r, c)) frame_.at(r, c) = cells[i];
    }
  }
}

void Screen::SetCursor(int row, int column) {
  frame_.cursorRow = row;
  frame_.cursorCol = column;
}

void Screen::SetBorderColour(int colour) {
  if (colour >= 0 && colour <= 7) frame_.border = static_cast<std::uint8_t>(colour);
}

std::uint8_t MakeAttr(int foreground, int background) {
  int attr = (background << 4) + (foreground & 15);
  // Foreground 30 on background 1 gives 0x1E, and bit 4 of the foreground makes it 0x9E. Without
  // that bit the top bit is cleared, so background 9 comes out as 1.
  if (foreground & 16) attr |= 0x80;
  else attr &= 0x7F;
  return static_cast<std::uint8_t>(attr);
}

// The blink bit counts as part of the background: 0x9E splits into 14 and 9.
SplitAttribute SplitAttr(std::uint8_t attr) { return {attr % 16, attr / 16}; }

}  // namespace orv
