#pragma once
// The progress bar of a long pass: done of total as a bar of at most 64
// cells, full for a total of 0 and for done past the total, never wider than
// its width. A pass shows it for every record: the check is one comparison
// with the next count that fills another cell; only then is the bar written
// and the frame offered at the frame pace (about 30 a second).
#include <cstdint>
#include <limits>

#include "tui/Tui.h"

namespace orv {

class ProgressBar {
 public:
  ProgressBar(Tui& ui, int row, int column, long total, int width, std::uint8_t attr);

  void Show(long done) {
    if (done >= nextFill_) Fill(done);
  }
  // The cells done of total fills: to the nearest cell, halves up.
  int Filled(long done) const;

 private:
  void Fill(long done);

  Tui& ui_;
  int row_, column_, width_;
  long total_;
  std::uint8_t attr_;
  int shown_ = -1;  // the filled cells on the screen; -1 before the first Show
  long nextFill_ = std::numeric_limits<long>::min();
};

}  // namespace orv
