#pragma once
// The key bar on row 25 as the mouse sees it: ten labels of seven columns,
// each followed by a "│", label i the key i of the bar (its first key's scan
// code plus i, unless the bar names another key for it). A press of the left
// button on a label that is not blank is its key, while the screen still
// shows the bar's text there.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Console.h"
#include "tui/Screen.h"

namespace orv {

// A label (0 to 9) that stands for another key than its place's.
struct LabelKey {
  int label;
  Key key;
};

class KeyBarClicks {
 public:
  static constexpr int kRow = 25;

  // The bar written from column 1, the scan code of its first key, and the
  // labels that are other keys.
  void Shown(std::string_view text, std::uint8_t firstScan, const std::vector<LabelKey>& others = {});
  std::optional<Key> KeyAt(const Screen& screen, const MouseReport& report) const;

 private:
  std::string text_;
  std::uint8_t firstScan_ = 0;
  std::vector<LabelKey> others_;
};

}  // namespace orv
