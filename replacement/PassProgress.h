#pragma once
// How far a whole-file pass has got. The full-screen commands show it as a
// progress bar in their window (BarProgress); orv-maint as a line on stderr.
#include <cstdint>
#include <optional>

#include "tui/ProgressBar.h"

namespace orv {

class PassProgress {
 public:
  virtual ~PassProgress() = default;
  // A new count of `total` steps begins (records read or written).
  virtual void Start(long total) = 0;
  virtual void Show(long done) = 0;
};

struct ProgressBarPlace {
  int row, column, width;
  std::uint8_t attr;
};

// The bar at its place, drawn anew at each Start.
class BarProgress final : public PassProgress {
 public:
  BarProgress(Tui& ui, const ProgressBarPlace& place) : ui_(ui), place_(place) {}
  void Start(long total) override { bar_.emplace(ui_, place_.row, place_.column, total, place_.width, place_.attr); }
  void Show(long done) override { bar_->Show(done); }

 private:
  Tui& ui_;
  ProgressBarPlace place_;
  std::optional<ProgressBar> bar_;
};

}  // namespace orv
