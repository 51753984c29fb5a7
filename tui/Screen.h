#pragma once
// The program's 80x25 cell screen: writing texts and rectangles, copying
// areas out and back, the cursor and the border colour. Positions are
// 1-based; cells outside the screen are never touched.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Frame.h"

namespace orv {

class Screen {
 public:
  Frame& frame() { return frame_; }
  const Frame& frame() const { return frame_; }

  void WriteAt(int row, int column, std::string_view text, std::uint8_t attr);
  void FillRect(int row, int column, int height, int width, std::uint8_t ch, std::uint8_t attr);
  void FillAttr(int row, int column, int height, int width, std::uint8_t attr);
  Cell CellAt(int row, int column) const;
  std::uint8_t CharAt(int row, int column) const { return CellAt(row, column).ch; }

  // Copies a rectangle out, row by row, and back.
  std::vector<Cell> CopyOut(int row, int column, int height, int width) const;
  void CopyIn(int row, int column, int height, int width, const std::vector<Cell>& cells);

  void SetCursor(int row, int column);
  // Showing the cursor gives it the normal underline shape; hiding it keeps
  // the shape for later.
  void ShowCursor() {
    frame_.cursorVisible = true;
    frame_.cursorShape = CursorShape::Underline;
  }
  void HideCursor() { frame_.cursorVisible = false; }
  void SetCursorShape(CursorShape shape) { frame_.cursorShape = shape; }
  CursorShape cursorShape() const { return frame_.cursorShape; }
  // Colours 0..7 set the border; other values leave it unchanged.
  void SetBorderColour(int colour);

 private:
  static bool Inside(int row, int column) {
    return row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenCols;
  }
  Frame frame_;
};

// (bg << 4) + (fg & 15), blink when fg has bit 4 set.
std::uint8_t MakeAttr(int foreground, int background);
struct SplitAttribute {
  int foreground;
  int background;
};
SplitAttribute SplitAttr(std::uint8_t attr);

}  // namespace orv
