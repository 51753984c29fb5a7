#pragma once
// The 80x25 text screen as the program sees it: cells of a code page byte and
// a PC attribute byte, a cursor and the border colour. The presenter of a
// console turns a Frame into terminal output.
#include <array>
#include <cstdint>

namespace orv {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// How the hardware cursor looks: a thin line (normal) or a full block (the
// line editor's insert mode).
enum class CursorShape { Underline, Block };

struct Frame {
  std::array<Cell, kScreenRows * kScreenCols> cells{};
  int cursorRow = 1;  // 1-based
  int cursorCol = 1;  // 1-based
  bool cursorVisible = false;
  CursorShape cursorShape = CursorShape::Underline;
  std::uint8_t border = 0;  // 0..7, DOS colour number

  // row 1..25, col 1..80
  Cell& at(int row, int col) { return cells[static_cast<std::size_t>((row - 1) * kScreenCols + (col - 1))]; }
  const Cell& at(int row, int col) const {
    return cells[static_cast<std::size_t>((row - 1) * kScreenCols + (col - 1))];
  }
  bool operator==(const Frame&) const = default;
};

}  // namespace orv
