#pragma once
// The stack of framed windows over the screen. Opening a window saves the
// cells it covers, draws its frame and shadow and makes its interior the
// output region; closing it puts the cells back. The stack also carries the
// ordinary text output (cursor, current attribute, writing relative to the
// output region) and the whole-screen snapshots.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tui/Screen.h"

namespace orv {

struct WindowRecord {
  int row = 1;
  int height = kScreenRows;
  int column = 1;
  int width = kScreenCols;
  std::uint8_t textAttr = 0x07;
  std::uint8_t frameAttr = 0x07;
  int frameStyle = 0;
  int shadowType = 0;
  int savedCursorColumn = 1;
  int savedCursorRow = 1;
};

// Frame styles by their lines (the styles of kFrameStyles the program uses).
inline constexpr int kBlankFrame = 0;        // blanks in the frame attribute
inline constexpr int kSingleFrame = 1;       // ┌ ┐ └ ┘ │ ─
inline constexpr int kDoubleFrame = 2;       // ╔ ╗ ╚ ╝ ║ ═
inline constexpr int kDoubleTopFrame = 3;    // ╒ ╕ ╘ ╛ │ ═
inline constexpr int kDoubleSidedFrame = 4;  // ╓ ╖ ╙ ╜ ║ ─
// Shadow types: two columns beside the box and one row below it. Types 1
// and 2 recolour those cells in the shadow attribute (their characters stay
// visible), on the left or the right; 3 to 10 fill them with blocks.
inline constexpr int kNoShadow = 0;
inline constexpr int kLeftShadow = 1;
inline constexpr int kRightShadow = 2;

// The arguments of OpenWindow, OpenPaddedWindow and DrawBox, given by name:
// BoxSpec{.row = 8, .column = 24, .height = 5, .width = 32, ...}. Fields
// left out take the values below.
struct BoxSpec {
  int row = 1;
  int column = 1;
  int height = kScreenRows;
  int width = kScreenCols;
  std::uint8_t textAttr = 0x07;
  std::uint8_t frameAttr = 0x07;
  int frameStyle = kBlankFrame;
  std::uint8_t shadowAttr = 0;
  int shadowType = kNoShadow;
  bool grow = false;  // the box grows from its middle before it is drawn
};

class WindowStack {
 public:
  static constexpr int kMaxWindows = 30;
  static constexpr int kMaxSnapshots = 10;

  explicit WindowStack(Screen& screen);

  // Entry 0 is the whole screen in the attribute found at program start.
  void Reset(std::uint8_t startAttr);

  // Opening more than kMaxWindows windows, or closing one that is not open,
  // is a mistake of the caller: std::logic_error.
  void OpenWindow(const BoxSpec& box);
  void OpenPaddedWindow(const BoxSpec& box);
  void CloseWindow();
  void ClosePaddedWindow();
  void DrawBox(const BoxSpec& box);

  int depth() const { return depth_; }
  const WindowRecord& current() const { return entries_[static_cast<std::size_t>(depth_)]; }
  // The attribute found on the screen at program start.
  std::uint8_t entryZeroAttr() const { return entries_[0].textAttr; }

  // Positions are (row, column) everywhere, 1-based unless named *0.
  void WriteInWindow(int dy, int dx, std::string_view text);
  void WriteCentred(int dy, std::string_view text);
  // Placements 1-3: top line left, centre, right; 4-6: bottom line.
  void WriteTitle(int placement, std::uint8_t attr, std::string_view text);
  // 'U' or 'D'.
  void ScrollInterior(char direction);
  // 0-based position, running on to the next row past column 80.
  void WriteDirect(int row0, int column0, std::uint8_t attr, std::string_view text);

  // Ordinary text output, relative to the output region.
  std::uint8_t TextAttr() const { return textAttr_; }
  void SetTextAttr(std::uint8_t attr) { textAttr_ = attr; }
  void MoveCursor(int row, int column);
  // A screen cell (a mouse report's) in the positions of the output region.
  struct RegionCell {
    int row, column;
  };
  RegionCell InRegion(int screenRow, int screenColumn) const {
    return {screenRow - region_.top + 1, screenColumn - region_.left + 1};
  }
  int CursorRow() const;
  int CursorColumn() const;
  // Writes at the cursor in the current attribute and moves the cursor on.
  void Write(std::string_view text);
  // Moves the cursor to the start of the region's next row. On its last row
  // the region's rows move up one instead and the last row is blanked in the
  // current attribute, so that line after line scrolls the window.
  void NewLine();
  // Write, then NewLine.
  void WriteLine(std::string_view text);
  void ClrScr();
  // Makes the whole screen the output region (entry 0's).
  void WholeScreenRegion();

  void PushScreen();
  void PopScreen();

 private:
  struct Region {
    int top, left, bottom, right;
  };
  struct Snapshot {
    Frame frame;
  };
  void RequireRoom(int windows) const;
  void RequireOpen(int windows) const;
  void Draw(const BoxSpec& box, std::vector<Cell>* save);
  // Copies rows of the screen (between columns left and left + width - 1).
  void MoveRows(int from, int to, int rows, int left, int width);
  void DrawFrame(int top, int left, int bottom, int right, const BoxSpec& box);
  static void SaveArea(const WindowRecord& w, int& row, int& column, int& height, int& width);
  void SetRegionTo(const WindowRecord& w, bool whole);

  Screen& screen_;
  std::array<WindowRecord, kMaxWindows + 1> entries_{};
  std::array<std::vector<Cell>, kMaxWindows + 1> saved_{};
  int depth_ = 0;
  Region region_{1, 1, kScreenRows, kScreenCols};
  std::uint8_t textAttr_ = 0x07;
  std::vector<Frame> snapshots_;
};

}  // namespace orv
