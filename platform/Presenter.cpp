/*
 * Builds the escape sequences and UTF-8 text that bring the terminal up to date with a frame.
 * Render chooses between the notice, a full paint with margins, and the changed cells alone; for
 * each cell it writes, MoveTo places the cursor before the colours and the glyph follow. These
 * steps share a record of the terminal's cursor, attribute and shape, so code that adds output
 * must update that record or mark it unknown. After output from elsewhere the record no longer
 * holds until Invalidate is called.
 */
#include "platform/Presenter.h"

#include <vector>

#include "platform/AnsiAttr.h"
#include "platform/Cp437.h"

namespace orv {

namespace {

std::string NoticeText(TerminalSize size) {
  return "Orvane needs a terminal of at least 80x25; this one is " + std::to_string(size.cols) + "x" +
         std::to_string(size.rows) + ". Please enlarge it.";
}

// Breaks a text into lines of at most `width` characters at blanks.
std::vector<std::string> WrapWords(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(pos, end - pos);
    pos = end + 1;
    // A word longer than a line is cut: at width 4, "terminal" gives the line "term", and "inal"
    // goes on as an ordinary word.
    while (static_cast<int>(word.size()) > width) {
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
      lines.push_back(word.substr(0, static_cast<std::size_t>(width)));
      word.erase(0, static_cast<std::size_t>(width));
    }
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

// CSI n and the final byte; a count of 1 is left out.
std::string CsiCount(int n, char final) {
  return (n == 1 ? std::string("\x1b[") : "\x1b[" + std::to_string(n)) + final;
}

// A parameter of 1 is the default and is left out where possible: row 5, column 1 becomes ESC [ 5
// H.
std::string AbsoluteMove(int row, int col) {
  if (row == 1 && col == 1) return "\x1b[H";
  if (col == 1) return "\x1b[" + std::to_string(row) + "H";
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
}

// Skipped cells are written again only this far: a move along the row is
// never longer than five bytes.
constexpr int kMostRewritten = 4;

// The glyphs of the screen cells [from, to) of the row when all have the
// attribute the terminal writes in, as text that rewrites them in place.
std::optional<std::string> Rewritten(const Frame& frame, int row, int from, int to, std::optional<std::uint8_t> attr) {
  // The text carries no colours, so it is right only while the terminal writes in the cells' own
  // attribute. A start below 1 means the cursor stands in the left margin, which has no cells in
  // the frame.
  if (!attr || from < 1 || to - from > kMostRewritten) return std::nullopt;
  std::string glyphs;
  for (int col = from; col < to; ++col) {
    const Cell& cell = frame.at(row, col);
    if (cell.attr != *attr) return std::nullopt;
    AppendUtf8(glyphs, Cp437ToUnicode(cell.ch));
  }
  return glyphs;
}

}  // namespace

bool FitsScreen(TerminalSize size) { return size.rows >= kScreenRows && size.cols >= kScreenCols; }

// An odd spare row or column goes below or to the right: 30 rows and 100 columns put the screen at
// row 3, column 11, with two rows above and three below.
ScreenPlacement PlaceScreen(TerminalSize size) {
  return {(size.rows - kScreenRows) / 2 + 1, (size.cols - kScreenCols) / 2 + 1};
}

Presenter::Presenter(bool monochrome) : monochrome_(monochrome) {}

void Presenter::Invalidate() {
  shown_.reset();
  noticeSize_.reset();
  rendition_.reset();
  termRow_ = termCol_ = 0;
  cursorVisible_.reset();
  cursorShape_.reset();
}

std::string Presenter::Render(const Frame& frame, TerminalSize size) {
  std::string out;
  if (!FitsScreen(size)) {
    if (noticeSize_ != size) RenderNotice(out, size);
    bytesProduced_ += out.size();
    return out;
  }
  // The border colour fills the margins, which the cell comparison does not cover, so a change of
  // it forces a full paint. !shown_ must be tested before shown_->border is read.
  const bool full = fullRepaint_ || !shown_ || noticeSize_ || size != shownSize_ || frame.border != shown_->border;
  const ScreenPlacement at = PlaceScreen(size);
  if (full) {
    noticeSize_.reset();
    PaintMargins(out, frame, size);
  }
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell& cell = frame.at(row, col);
      if (!full && cell == shown_->at(row, col)) continue;
      const int termCol = at.col + col - 1, termRow = at.row + row - 1;
      Skipped skipped;
      if (!full) {
        // The cells between are unchanged: the terminal shows them as the frame has them.
        if (termRow_ == termRow && termCol_ != 0 && termCol_ < termCol) {
          skipped.fromCursor = Rewritten(frame, row, termCol_ - at.col + 1, col, rendition_);
        }
        // CR goes to the terminal's first column, which is the screen's first only when there is
        // no left margin.
        if (at.col == 1) skipped.fromRowStart = Rewritten(frame, row, 1, col, rendition_);
      }
      // The move comes before the colour change, because skipped cells are rewritten in the old
      // attribute.
      MoveTo(out, termRow, termCol, skipped);
      out += SgrChange(rendition_, cell.attr, monochrome_);
      rendition_ = cell.attr;
      AppendUtf8(out, Cp437ToUnicode(cell.ch));
      // After a glyph in the terminal's last column the cursor does not advance, so the column
      // counts as unknown; the row stays known, and the next move starts with CR or is absolute.
      termCol_ = termCol < size.cols ? termCol + 1 : 0;
    }
  }
  RenderCursor(out, frame, at);
  shown_ = frame;
  shownSize_ = size;
  bytesProduced_ += out.size();
  return out;
}

void Presenter::RenderNotice(std::string& out, TerminalSize size) {
  Invalidate();
  noticeSize_ = size;
  out += "\x1b[0m\x1b[?25l\x1b[2J";
  cursorVisible_ = false;
  int row = 1;
  for (const std::string& line : WrapWords(NoticeText(size), size.cols)) {
    if (row > size.rows) break;
    MoveTo(out, row++, 1);
    out += line;
    // A line may have ended at the right edge, so the next one starts with an absolute move.
    termRow_ = termCol_ = 0;
  }
}

void Presenter::PaintMargins(std::string& out, const Frame& frame, TerminalSize size) {
  if (size == TerminalSize{}) return;
  out += SgrBorder(frame.border, monochrome_);
  // The border colour is set without a cell attribute to record, so the next cell must not be
  // compared with an older one.
  rendition_.reset();
  const ScreenPlacement at = PlaceScreen(size);
  for (int row = 1; row <= size.rows; ++row) {
    const bool screenRow = row >= at.row && row < at.row + kScreenRows;
    MoveTo(out, row, 1);
    if (!screenRow) {
      out.append(static_cast<std::size_t>(size.cols), ' ');
      termCol_ = 0;
      continue;
    }
    out.append(static_cast<std::size_t>(at.col - 1), ' ');
    // The right margin takes the odd column: 101 columns give at.col 11 and a right margin of 101
    // - 10 - 80 = 11.
    const int right = size.cols - (at.col - 1) - kScreenCols;
    if (right > 0) {
      termCol_ = at.col;
      MoveTo(out, row, at.col + kScreenCols);
      out.append(static_cast<std::size_t>(right), ' ');
    }
    termCol_ = 0;
  }
}

void Presenter::MoveTo(std::string& out, int row, int col, const Skipped& skipped) {
  if (termRow_ == row && termCol_ == col) return;
  // The absolute move needs no known position, so it is the fallback that a relative one must beat
  // in bytes. From row 5, column unknown, to row 6, column 1, it takes four bytes, and CR LF takes
  // two.
  std::string best = AbsoluteMove(row, col);
  const auto consider = [&best](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  const bool columnKnown = termRow_ != 0 && termCol_ != 0;
  const auto along = [](int from, int to) {
    return to == from ? std::string() : to > from ? CsiCount(to - from, 'C') : CsiCount(from - to, 'D');
  };
  if (termRow_ != 0 && row >= termRow_) {
    // Down by line feeds (the terminal's output is not post-processed: LF
    // keeps the column) or CUD; along the row by CUF or CUB, or by writing
    // the skipped cells again; or from the row's first column after CR.
    const int down = row - termRow_;
    // Three line feeds are still shorter than the four bytes of ESC [ 3 B. They cannot scroll, as
    // the target row lies within the terminal.
    const std::string lines = down <= 3 ? std::string(static_cast<std::size_t>(down), '\n') : CsiCount(down, 'B');
    if (columnKnown) {
      consider(lines + (down == 0 && skipped.fromCursor ? *skipped.fromCursor : along(termCol_, col)));
    }
    consider("\r" + lines + (skipped.fromRowStart ? *skipped.fromRowStart : along(1, col)));
  } else if (columnKnown) {
    consider(CsiCount(termRow_ - row, 'A') + along(termCol_, col));
  }
  out += best;
  termRow_ = row;
  termCol_ = col;
}

// A hidden cursor is neither moved nor shaped; both wait until a frame shows it, and come before
// the sequence that makes it visible.
void Presenter::RenderCursor(std::string& out, const Frame& frame, ScreenPlacement at) {
  if (frame.cursorVisible) {
    MoveTo(out, at.row + frame.cursorRow - 1, at.col + frame.cursorCol - 1);
    if (cursorShape_ != frame.cursorShape) {
      // DECSCUSR: 4 steady underline, 2 steady block.
      out += frame.cursorShape == CursorShape::Block ? "\x1b[2 q" : "\x1b[4 q";
      cursorShape_ = frame.cursorShape;
    }
  }
  if (cursorVisible_ != frame.cursorVisible) {
    out += frame.cursorVisible ? "\x1b[?25h" : "\x1b[?25l";
    cursorVisible_ = frame.cursorVisible;
  }
}

}  // namespace orv
