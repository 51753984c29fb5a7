// The presenter's output played on a small terminal model (cursor moves,
// CR, LF, colours, UTF-8 glyphs; autowrap off, no output processing): after
// every frame the terminal shows that frame, whichever moves were chosen.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/AnsiAttr.h"
#include "platform/Cp437.h"
#include "platform/Presenter.h"

namespace orv::test {
namespace {

// Starts in the default colours 39 and 49, which Shown never produces, so a cell the presenter
// failed to write differs from the frame even where the frame has a space.
struct TermCell {
  char32_t glyph = U' ';
  int fg = 39, bg = 49;
  bool blink = false;
  bool operator==(const TermCell&) const = default;
};

// Keeps the cursor and current colours between calls to Play, as a terminal does between writes.
// Rows and columns count from 1. It is stricter than a terminal: scrolling or moving past an edge
// fails the test.
class TerminalModel {
 public:
  TerminalModel(int rows, int cols) : rows_(rows), cols_(cols), cells_(static_cast<std::size_t>(rows * cols)) {}

  // Needs whole UTF-8 characters and whole escape sequences in each call, since nothing unfinished
  // is carried to the next one.
  void Play(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      if (c == 0x1B) {
        i = Escape(bytes, i + 1);
      } else if (c == '\r') {
        col_ = 1;
        ++i;
      } else if (c == '\n') {
        ASSERT_LT(row_, rows_) << "a line feed on the last row scrolls";
        // The column stays, because without output processing a line feed does not return to the
        // first one.
        ++row_;
        ++i;
      } else {
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // Keeps the payload bits of the lead byte: for E2 96 88 the mask is 0xFF >> 4 = 0x0F,
        // leaving 2, and the two following bytes add six bits each to give U+2588.
        char32_t glyph = length == 1 ? c : c & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) glyph = (glyph << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        At(row_, col_) = TermCell{glyph, fg_, bg_, blink_};
        if (col_ < cols_) ++col_;  // autowrap off: the last column keeps the cursor
        i += static_cast<std::size_t>(length);
      }
    }
  }
  const TermCell& Shows(int row, int col) const { return cells_[static_cast<std::size_t>((row - 1) * cols_ + col - 1)]; }
  int row() const { return row_; }
  int col() const { return col_; }

 private:
  TermCell& At(int row, int col) { return cells_[static_cast<std::size_t>((row - 1) * cols_ + col - 1)]; }

  // Takes the index just after the ESC and returns the one after the final byte. The space is
  // collected with the parameters because the cursor shape sequence has one before its q.
  std::size_t Escape(const std::string& bytes, std::size_t i) {
    EXPECT_EQ(bytes[i], '[');
    ++i;
    std::string params;
    while (i < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[i])) || bytes[i] == ';' ||
                                bytes[i] == '?' || bytes[i] == ' ')) {
      params += bytes[i++];
    }
    const char final = bytes[i++];
    std::vector<int> n;
    std::string part;
    // The added semicolon closes the last parameter. An empty one is stored as -1, so a bare ESC [
    // m still gives one entry, which resets the colours.
    for (const char ch : params + ';') {
      if (ch == ';') {
        n.push_back(part.empty() ? -1 : std::stoi(part));
        part.clear();
      } else if (std::isdigit(static_cast<unsigned char>(ch))) {
        part += ch;
      }
    }
    // A missing, empty or zero parameter counts as 1, so ESC [ H goes to the top left corner.
    const auto arg = [&](std::size_t k) { return k < n.size() && n[k] > 0 ? n[k] : 1; };
    switch (final) {
      case 'H': row_ = arg(0), col_ = arg(1); break;
      case 'A': row_ -= arg(0); break;
      case 'B': row_ += arg(0); break;
      case 'C': col_ += arg(0); break;
      case 'D': col_ -= arg(0); break;
      case 'm':
        // Applied from left to right: in 0;97;40 the reset comes first and the colours after it
        // remain.
        for (const int p : n) {
          if (p == 0 || p == -1) fg_ = 39, bg_ = 49, blink_ = false;
          else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) fg_ = p;
          else if (p >= 40 && p <= 47) bg_ = p;
          else if (p == 5) blink_ = true;
        }
        break;
      default: break;  // cursor shape and visibility
    }
    // A terminal would stop at its edge and hide a move that is too long; here it is an error.
    EXPECT_TRUE(row_ >= 1 && row_ <= rows_ && col_ >= 1 && col_ <= cols_) << "moved off the terminal";
    return i;
  }

  int rows_, cols_;
  std::vector<TermCell> cells_;
  int row_ = 1, col_ = 1, fg_ = 39, bg_ = 49;
  bool blink_ = false;
};

// The low four bits are the foreground, the next three the background and the top one blink. 0x8E
// gives bright yellow 93 on 40, blinking.
TermCell Shown(const Cell& cell) {
  const int fg = cell.attr & 0x0F, bg = (cell.attr >> 4) & 0x07;
  return TermCell{Cp437ToUnicode(cell.ch), (fg >= 8 ? 90 : 30) + AnsiColour(fg & 7), 40 + AnsiColour(bg),
                  (cell.attr & 0x80) != 0};
}

TEST(PresenterScreen, EveryFrameIsShownWhateverMovesArePicked) {
  for (const TerminalSize size : {TerminalSize{}, TerminalSize{30, 100}}) {
    SCOPED_TRACE(size.cols);
    // The fixed seed makes every run draw the same frames, so a failing step can be repeated.
    std::mt19937 random(11);
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::uint8_t attrs[] = {0x07, 0x1F, 0x17, 0x70, 0x8E};
    const std::uint8_t glyphs[] = {' ', 'a', 0xC4, 0xB0, 0xDB, 0x09, 0x81};
    Frame frame;
    // Starts with the first two colours alone; the others come in with the later changes.
    for (Cell& cell : frame.cells) cell = Cell{glyphs[pick(7)], attrs[pick(2)]};
    // Presenter and terminal both live through all steps, as each output is only right on top of
    // what the earlier ones left on the screen.
    Presenter presenter(false);
    TerminalModel terminal(size.rows, size.cols);
    const ScreenPlacement at = PlaceScreen(size);
    for (int step = 0; step < 300; ++step) {
      terminal.Play(presenter.Render(frame, size));
      for (int row = 1; row <= kScreenRows; ++row) {
        for (int col = 1; col <= kScreenCols; ++col) {
          ASSERT_EQ(terminal.Shows(at.row + row - 1, at.col + col - 1), Shown(frame.at(row, col)))
              << "step " << step << ", row " << row << ", column " << col;
        }
      }
      // While the cursor is hidden the presenter may leave it anywhere.
      if (frame.cursorVisible) {
        ASSERT_EQ(terminal.row(), at.row + frame.cursorRow - 1) << "step " << step;
        ASSERT_EQ(terminal.col(), at.col + frame.cursorCol - 1) << "step " << step;
      }
      // A few runs of changed cells, some a cell or two apart, in any colour.
      for (int runs = 1 + pick(6); runs > 0; --runs) {
        const int row = 1 + pick(kScreenRows), col = 1 + pick(kScreenCols), length = 1 + pick(4);
        const std::uint8_t attr = attrs[pick(5)];
        // Steps of one to three cells leave gaps of up to two unchanged ones, where moving the
        // cursor and rewriting cells compete. The bound cuts runs at the right edge: from column
        // 79 with length 4 only 79 and 80 can change.
        for (int c = col; c < std::min(col + length, kScreenCols + 1); c += 1 + pick(3)) {
          // Two times in three the cell keeps its colour and at most its glyph changes.
          frame.at(row, c) = Cell{glyphs[pick(7)], pick(3) == 0 ? attr : frame.at(row, c).attr};
        }
      }
      frame.cursorVisible = pick(2) == 0;
      frame.cursorRow = 1 + pick(kScreenRows);
      frame.cursorCol = 1 + pick(kScreenCols);
    }
  }
}

}  // namespace
}  // namespace orv::test
