/*
 * Keeps nested windows as records indexed by depth, with the covered cells of each in a buffer at
 * the same index. Opening stores the cursor in the record below, saves the cells, draws, and then
 * moves the output region inside the frame; closing undoes this in reverse, so windows must close
 * in the opposite order to their opening. Text output goes through the cursor, region and current
 * attribute, while the window-relative writers use the top record instead. Screen snapshots are a
 * separate stack that leaves the windows alone.
 */
#include "tui/WindowStack.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "tui/FrameStyles.h"

namespace orv {

namespace {
// Indexed by (shadowType - 3) / 2, so types 3 and 4 share the first block and 9 and 10 the last;
// odd types fall to the left, even ones to the right.
constexpr std::uint8_t kShadowBlocks[] = {0xDB, 0xB0, 0xB1, 0xB2};
}

WindowStack::WindowStack(Screen& screen) : screen_(screen) { Reset(0x07); }

// Forgets open windows without putting their saved cells back; the screen itself is not touched.
void WindowStack::Reset(std::uint8_t startAttr) {
  for (auto& s : saved_) s.clear();
  entries_ = {};
  entries_[0].textAttr = startAttr;
  depth_ = 0;
  textAttr_ = startAttr;
  region_ = {1, 1, kScreenRows, kScreenCols};
  snapshots_.clear();
}

// The box plus its shadow. Draw and CloseWindow must both take the area from here, or the saved
// cells would not fit the place they return to. A box at column 10, 20 wide and 4 high, with a
// left shadow gives column 8, width 22, height 5.
void WindowStack::SaveArea(const WindowRecord& w, int& row, int& column, int& height, int& width) {
  row = w.row;
  column = w.column;
  height = w.height;
  width = w.width;
  if (w.shadowType >= 1) {
    height += 1;
    width += 2;
    if (w.shadowType % 2 == 1) column -= 2;
  }
}

// All four edges are inclusive. The interior is filled with blanks as well, so whatever the box
// covers is lost unless it was saved first.
void WindowStack::DrawFrame(int top, int left, int bottom, int right, const BoxSpec& box) {
  const FrameChars& f = kFrameStyles[static_cast<std::size_t>(std::clamp(box.frameStyle, 0, 16))];
  screen_.FillRect(top, left, 1, 1, f.topLeft, box.frameAttr);
  screen_.FillRect(top, right, 1, 1, f.topRight, box.frameAttr);
  screen_.FillRect(bottom, left, 1, 1, f.bottomLeft, box.frameAttr);
  screen_.FillRect(bottom, right, 1, 1, f.bottomRight, box.frameAttr);
  screen_.FillRect(top, left + 1, 1, right - left - 1, f.horizontal, box.frameAttr);
  screen_.FillRect(bottom, left + 1, 1, right - left - 1, f.horizontal, box.frameAttr);
  screen_.FillRect(top + 1, left, bottom - top - 1, 1, f.vertical, box.frameAttr);
  screen_.FillRect(top + 1, right, bottom - top - 1, 1, f.vertical, box.frameAttr);
  screen_.FillRect(top + 1, left + 1, bottom - top - 1, right - left - 1, ' ', box.textAttr);
}

void WindowStack::Draw(const BoxSpec& box, std::vector<Cell>* save) {
  const int r = box.row, c = box.column, h = box.height, w = box.width;
  // The save has to come before any drawing. The growing frames stay within the final box, so this
  // one area covers them too.
  if (save) {
    const WindowRecord area{.row = r, .height = h, .column = c, .width = w, .shadowType = box.shadowType};
    int sr, sc, sh, sw;
    SaveArea(area, sr, sc, sh, sw);
    *save = screen_.CopyOut(sr, sc, sh, sw);
  }
  if (box.grow) {
    // Grow from the middle: three columns and one row per side and step.
    const int left = c, top = r, right = c + w - 1, bottom = r + h - 1;
    const int cx = right - (right - left) / 2, cy = bottom - (bottom - top) / 2;
    // Starts as a box of up to 3 by 3 around the middle, clipped to the final edges. Each side
    // stops exactly at its edge, which ends the loop: columns 10 to 29 start at 19 to 21, then go
    // 16 to 24, 13 to 27 and 10 to 29.
    int l = std::max(cx - 1, left), rt = std::min(cx + 1, right), t = std::max(cy - 1, top),
        b = std::min(cy + 1, bottom);
    while (l != left || rt != right || t != top || b != bottom) {
      for (int i = 0; i < 3 && l > left; ++i) --l;
      for (int i = 0; i < 3 && rt < right; ++i) ++rt;
      if (t > top) --t;
      if (b < bottom) ++b;
      DrawFrame(t, l, b, rt, box);
    }
  }
  DrawFrame(r, c, r + h - 1, c + w - 1, box);
  if (box.shadowType >= 1 && box.shadowType <= 10) {
    // The shadow is shifted one row down and two columns sideways. On the right the side strip is
    // one row shorter, because the bottom strip, starting at c + 2, reaches the corner itself; on
    // the left the side strip runs down through the corner.
    const bool left = box.shadowType % 2 == 1;
    const int colStrip = left ? c - 2 : c + w;
    const int rowsStrip = left ? h : h - 1;
    const int rowStripCol = left ? c - 2 : c + 2;
    if (box.shadowType <= 2) {
      screen_.FillAttr(r + 1, colStrip, rowsStrip, 2, box.shadowAttr);
      screen_.FillAttr(r + h, rowStripCol, 1, w, box.shadowAttr);
    } else {
      const std::uint8_t block = kShadowBlocks[(box.shadowType - 3) / 2];
      screen_.FillRect(r + 1, colStrip, rowsStrip, 2, block, box.shadowAttr);
      screen_.FillRect(r + h, rowStripCol, 1, w, block, box.shadowAttr);
    }
  }
}

// Leaves out the frame line on each side: row 8 with height 5 gives rows 9 to 11. Entry 0 has no
// frame, hence the whole screen.
void WindowStack::SetRegionTo(const WindowRecord& w, bool whole) {
  if (whole) region_ = {1, 1, kScreenRows, kScreenCols};
  else region_ = {w.row + 1, w.column + 1, w.row + w.height - 2, w.column + w.width - 2};
}

// Entry 0 takes no room, so the deepest valid index is kMaxWindows itself. Checking for two at
// once keeps a padded window from being left half open.
void WindowStack::RequireRoom(int windows) const {
  if (depth_ + windows > kMaxWindows) {
    throw std::logic_error("window stack overflow: more than " + std::to_string(kMaxWindows) + " windows open");
  }
}

void WindowStack::RequireOpen(int windows) const {
  if (depth_ < windows) throw std::logic_error("window closed that was never opened");
}

void WindowStack::OpenWindow(const BoxSpec& box) {
  RequireRoom(1);
  // Stored in the record below, relative to its region, so this must happen before the depth and
  // the region change.
  entries_[static_cast<std::size_t>(depth_)].savedCursorColumn = CursorColumn();
  entries_[static_cast<std::size_t>(depth_)].savedCursorRow = CursorRow();
  ++depth_;
  WindowRecord& w = entries_[static_cast<std::size_t>(depth_)];
  w = WindowRecord{.row = box.row,
                   .height = box.height,
                   .column = box.column,
                   .width = box.width,
                   .textAttr = box.textAttr,
                   .frameAttr = box.frameAttr,
                   .frameStyle = box.frameStyle,
                   .shadowType = box.shadowType};
  Draw(box, &saved_[static_cast<std::size_t>(depth_)]);
  SetRegionTo(w, false);
  textAttr_ = box.textAttr;
  MoveCursor(1, 1);
}

// Uses two levels of the stack, so it needs ClosePaddedWindow. A box at row 8, column 24, 5 by 32,
// gets an outer window at row 7, column 21, 7 by 38.
void WindowStack::OpenPaddedWindow(const BoxSpec& box) {
  RequireRoom(2);
  // A margin of one row and three columns in a blank frame carries the
  // shadow and the grow effect; the box inside it has neither.
  OpenWindow(BoxSpec{.row = box.row - 1, .column = box.column - 3, .height = box.height + 2, .width = box.width + 6,
                     .textAttr = box.textAttr, .frameAttr = box.frameAttr, .frameStyle = kBlankFrame,
                     .shadowAttr = box.shadowAttr, .shadowType = box.shadowType, .grow = box.grow});
  OpenWindow(BoxSpec{.row = box.row, .column = box.column, .height = box.height, .width = box.width,
                     .textAttr = box.textAttr, .frameAttr = box.frameAttr, .frameStyle = box.frameStyle});
}

void WindowStack::CloseWindow() {
  RequireOpen(1);
  const WindowRecord& w = entries_[static_cast<std::size_t>(depth_)];
  int sr, sc, sh, sw;
  SaveArea(w, sr, sc, sh, sw);
  auto& buffer = saved_[static_cast<std::size_t>(depth_)];
  screen_.CopyIn(sr, sc, sh, sw, buffer);
  buffer.clear();
  --depth_;
  const WindowRecord& below = entries_[static_cast<std::size_t>(depth_)];
  // The region must be back before MoveCursor, which counts from it. Region and attribute come
  // from the record below, so an earlier SetTextAttr or WholeScreenRegion does not survive an open
  // and close.
  SetRegionTo(below, depth_ == 0);
  textAttr_ = below.textAttr;
  MoveCursor(below.savedCursorRow, below.savedCursorColumn);
}

void WindowStack::ClosePaddedWindow() {
  RequireOpen(2);
  CloseWindow();
  CloseWindow();
}

// Saves nothing and adds no record, so CloseWindow cannot remove this box and the output region
// stays as it was.
void WindowStack::DrawBox(const BoxSpec& box) { Draw(box, nullptr); }

// Offsets count from the frame: 0, 0 is its top left corner and 1, 1 the first interior cell. The
// colour is the window's own, not the one from SetTextAttr.
void WindowStack::WriteInWindow(int dy, int dx, std::string_view text) {
  const WindowRecord& w = current();
  screen_.WriteAt(w.row + dy, w.column + dx, text, w.textAttr);
}

void WindowStack::WriteCentred(int dy, std::string_view text) {
  const WindowRecord& w = current();
  const int length = static_cast<int>(text.size());
  // Both halves round down: in a window at column 24, 32 wide, a text of 5 starts at 24 + 16 - 2 =
  // 38.
  screen_.WriteAt(w.row + dy, w.column + w.width / 2 - length / 2, text, w.textAttr);
}

void WindowStack::WriteTitle(int placement, std::uint8_t attr, std::string_view text) {
  const WindowRecord& w = current();
  const int length = static_cast<int>(text.size());
  const int row = placement <= 3 ? w.row : w.row + w.height - 1;
  int column = w.column + 2;
  switch (placement) {
    case 2:
    case 5: column = w.column + w.width / 2 - length / 2; break;
    case 3:
    // Leaves the corner and one more cell free, as on the left: at column 24, width 32, a text of
    // 5 takes columns 49 to 53.
    case 6: column = w.column + w.width - length - 2; break;
    default: break;
  }
  screen_.WriteAt(row, column, text, attr);
}

void WindowStack::ScrollInterior(char direction) {
  const WindowRecord& w = current();
  const int top = w.row + 1, bottom = w.row + w.height - 2;
  const int left = w.column + 1, width = w.width - 2;
  // One less than the interior rows. With a single interior row nothing moves and nothing is
  // blanked.
  const int rows = bottom - top;  // rows that move
  if (rows <= 0 || width <= 0) return;
  if (direction == 'U') {
    MoveRows(top + 1, top, rows, left, width);
    screen_.FillRect(bottom, left, 1, width - 1, ' ', w.textAttr);
  } else if (direction == 'D') {
    MoveRows(top, top + 1, rows, left, width);
    screen_.FillRect(top, left, 1, width - 1, ' ', w.textAttr);
  }
}

void WindowStack::MoveRows(int from, int to, int rows, int left, int width) {
  // Row by row in place, in the order that never overwrites a row still to
  // be moved: a pass that lists thousands of lines scrolls once per line.
  const int columns = std::min(left + width - 1, kScreenCols) - std::max(left, 1) + 1;
  if (columns <= 0) return;
  const int column = std::max(left, 1);
  Frame& f = screen_.frame();
  const auto moveRow = [&](int i) {
    const int source = from + i, target = to + i;
    if (source < 1 || source > kScreenRows || target < 1 || target > kScreenRows) return;
    std::copy_n(&f.at(source, column), columns, &f.at(target, column));
  };
  // Moving up starts at the top row and moving down at the bottom one; the other way round,
  // overlapping rows would repeat the first row copied.
  if (to < from) {
    for (int i = 0; i < rows; ++i) moveRow(i);
  } else {
    for (int i = rows - 1; i >= 0; --i) moveRow(i);
  }
}

void WindowStack::WriteDirect(int row0, int column0, std::uint8_t attr, std::string_view text) {
  // 0-based, running on to the next row past column 80 as screen memory does.
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Each character is placed on its own so that the text can wrap: row0 0, column0 79 puts the
    // first at row 1, column 80 and the second at row 2, column 1.
    const int offset = row0 * kScreenCols + column0 + static_cast<int>(i);
    screen_.WriteAt(offset / kScreenCols + 1, offset % kScreenCols + 1, text.substr(i, 1), attr);
  }
}

// Counts from the region, so 1, 1 is its top left cell; CursorRow and CursorColumn are the
// inverse. Nothing is clamped to the region here.
void WindowStack::MoveCursor(int row, int column) {
  screen_.SetCursor(region_.top + row - 1, region_.left + column - 1);
}
int WindowStack::CursorRow() const { return screen_.frame().cursorRow - region_.top + 1; }
int WindowStack::CursorColumn() const { return screen_.frame().cursorCol - region_.left + 1; }

void WindowStack::Write(std::string_view text) {
  const Frame& f = screen_.frame();
  screen_.WriteAt(f.cursorRow, f.cursorCol, text, textAttr_);
  // The cursor stops one column past the region and does not wrap; NewLine does that. With a
  // region of columns 25 to 54, ten characters from column 50 leave it at 55.
  screen_.SetCursor(f.cursorRow, std::min(f.cursorCol + static_cast<int>(text.size()), region_.right + 1));
}

void WindowStack::NewLine() {
  const int row = screen_.frame().cursorRow;
  // A cursor on or below the last row scrolls. In a region of one row no row moves and that row is
  // just blanked.
  if (row < region_.bottom) {
    screen_.SetCursor(row + 1, region_.left);
    return;
  }
  const int width = region_.right - region_.left + 1;
  MoveRows(region_.top + 1, region_.top, region_.bottom - region_.top, region_.left, width);
  screen_.FillRect(region_.bottom, region_.left, 1, width, ' ', textAttr_);
  screen_.SetCursor(region_.bottom, region_.left);
}

void WindowStack::WriteLine(std::string_view text) {
  Write(text);
  NewLine();
}

void WindowStack::ClrScr() {
  screen_.FillRect(region_.top, region_.left, region_.bottom - region_.top + 1, region_.right - region_.left + 1,
                   ' ', textAttr_);
  MoveCursor(1, 1);
}

// Changes only the region: the cursor keeps its screen cell, but its reported row and column now
// count from the screen's corner. The next open or close sets the region anew.
void WindowStack::WholeScreenRegion() { region_ = {1, 1, kScreenRows, kScreenCols}; }

void WindowStack::PushScreen() {
  // Once kMaxSnapshots are held, a further push stores nothing and raises no error.
  if (static_cast<int>(snapshots_.size()) < kMaxSnapshots) snapshots_.push_back(screen_.frame());
}

// Restores cells and cursor only; open windows, region and attribute stay as they are. The
// snapshot is read by reference, so it is dropped last.
void WindowStack::PopScreen() {
  if (snapshots_.empty()) return;
  const Frame& snap = snapshots_.back();
  Frame& f = screen_.frame();
  f.cells = snap.cells;
  f.cursorRow = snap.cursorRow;
  f.cursorCol = snap.cursorCol;
  snapshots_.pop_back();
}

}  // namespace orv
