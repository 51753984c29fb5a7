/*
 * Redraws one line in place by carriage return, writing only when the whole percentage changes.
 */
#include "maint/MaintViews.h"

namespace orv {

void ProgressLine::Start(long total) {
  total_ = total;
  percent_ = -1;
  Show(0);
}

void ProgressLine::Show(long done) {
  if (!shown_) return;
  // 5 of 8 gives 62; a total of 0 counts as 100.
  const int percent = total_ > 0 ? static_cast<int>(std::min(done, total_) * 100 / total_) : 100;
  if (percent == percent_) return;
  percent_ = percent;
  err_ << '\r' << what_ << ": " << percent << '%' << std::flush;
  written_ = true;
}

void ProgressLine::Clear() {
  if (!written_) return;
  // The longest tail, ": 100%", takes six columns, so seven blanks cover it.
  err_ << '\r' << std::string(what_.size() + 7, ' ') << '\r' << std::flush;
  written_ = false;
}

}  // namespace orv
