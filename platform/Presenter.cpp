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

}  // namespace

bool FitsScreen(TerminalSize size) { return size.rows >= kScreenRows && size.cols >= kScreenCols; }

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
      const int termCol = at.col + col - 1;
      MoveTo(out, at.row + row - 1, termCol);
      out += SgrChange(rendition_, cell.attr, monochrome_);
      rendition_ = cell.attr;
      AppendUtf8(out, Cp437ToUnicode(cell.ch));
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
    termRow_ = termCol_ = 0;
  }
}

void Presenter::PaintMargins(std::string& out, const Frame& frame, TerminalSize size) {
  if (size == TerminalSize{}) return;
  out += SgrBorder(frame.border, monochrome_);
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
    const int right = size.cols - (at.col - 1) - kScreenCols;
    if (right > 0) {
      termCol_ = at.col;
      MoveTo(out, row, at.col + kScreenCols);
      out.append(static_cast<std::size_t>(right), ' ');
    }
    termCol_ = 0;
  }
}

void Presenter::MoveTo(std::string& out, int row, int col) {
  if (termRow_ == row && termCol_ == col) return;
  if (termRow_ == row && termCol_ != 0 && termCol_ < col) {
    const int gap = col - termCol_;
    out += gap == 1 ? std::string("\x1b[C") : "\x1b[" + std::to_string(gap) + "C";
  } else if (row == 1 && col == 1) {
    out += "\x1b[H";
  } else {
    out += "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
  }
  termRow_ = row;
  termCol_ = col;
}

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
