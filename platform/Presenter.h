#pragma once
// Turns frames into terminal output. The presenter remembers the frame the
// terminal shows and writes only the cells that changed, then the cursor;
// everything for one frame comes back as one byte string, for one write().
//
// A terminal larger than 80x25 shows the screen centred, the margin filled
// with the frame's border colour. A smaller one shows a notice asking for a
// larger terminal until it has grown; then everything is painted anew.
// The terminal's autowrap must be off, so that the bottom-right cell can be
// written without scrolling.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Frame.h"

namespace orv {

struct TerminalSize {
  int rows = kScreenRows;
  int cols = kScreenCols;
  bool operator==(const TerminalSize&) const = default;
};

// The terminal is large enough to show the screen (otherwise the notice).
bool FitsScreen(TerminalSize size);

// The terminal cell (1-based) where the screen's row 1, column 1 goes.
struct ScreenPlacement {
  int row = 1;
  int col = 1;
};
ScreenPlacement PlaceScreen(TerminalSize size);

class Presenter {
 public:
  explicit Presenter(bool monochrome);

  // The bytes that bring the terminal from what it shows to `frame`.
  std::string Render(const Frame& frame, TerminalSize size);
  // Forget what the terminal shows: the next frame is painted in full.
  void Invalidate();
  // Paint every frame in full (for measuring what the diff saves).
  void SetFullRepaint(bool always) { fullRepaint_ = always; }
  // All bytes Render has returned so far.
  std::uint64_t BytesProduced() const { return bytesProduced_; }

 private:
  void RenderNotice(std::string& out, TerminalSize size);
  void PaintMargins(std::string& out, const Frame& frame, TerminalSize size);
  // The cells a move passes over, as text that writes them again in the
  // current colour, where the caller can offer it: from the cursor on its
  // row, and from the row's first column.
  struct Skipped {
    std::optional<std::string> fromCursor, fromRowStart;
  };
  // Moves the terminal's cursor the cheapest way it knows.
  void MoveTo(std::string& out, int row, int col, const Skipped& skipped = {});
  void RenderCursor(std::string& out, const Frame& frame, ScreenPlacement at);

  bool monochrome_;
  bool fullRepaint_ = false;
  std::uint64_t bytesProduced_ = 0;

  // What the terminal shows; empty when unknown or covered by the notice.
  std::optional<Frame> shown_;
  std::optional<TerminalSize> noticeSize_;
  TerminalSize shownSize_;
  std::optional<std::uint8_t> rendition_;
  int termRow_ = 0;  // where the terminal's cursor is; 0 = unknown
  int termCol_ = 0;
  std::optional<bool> cursorVisible_;
  std::optional<CursorShape> cursorShape_;
};

}  // namespace orv
