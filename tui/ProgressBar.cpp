#include "tui/ProgressBar.h"

#include <algorithm>

#include "tui/TextHelpers.h"

namespace orv {

ProgressBar::ProgressBar(Tui& ui, int row, int column, long total, int width, std::uint8_t attr)
    : ui_(ui), row_(row), column_(column), width_(std::clamp(width, 0, 64)), total_(total), attr_(attr) {}

int ProgressBar::Filled(long done) const {
  if (total_ <= 0 || done >= total_) return width_;
  if (done <= 0) return 0;
  return static_cast<int>((2 * done * width_ + total_) / (2 * total_));
}

void ProgressBar::Fill(long done) {
  const int filled = Filled(done);
  if (filled != shown_) {
    ui_.screen.WriteAt(row_, column_, Replicate('\xDB', filled) + Replicate('\xB0', width_ - filled), attr_);
    ui_.keyboard.PresentThrottled();
    shown_ = filled;
  }
  if (filled >= width_) {
    nextFill_ = std::numeric_limits<long>::max();
    return;
  }
  // The least count past done that fills one cell more: from the rounding,
  // total * (2 * filled + 1) / (2 * width) rounded up, then made exact.
  long next = std::max(done + 1, (total_ * (2L * filled + 1) + 2L * width_ - 1) / (2L * width_));
  while (next > done + 1 && Filled(next - 1) > filled) --next;
  while (Filled(next) <= filled) ++next;
  nextFill_ = next;
}

}  // namespace orv
