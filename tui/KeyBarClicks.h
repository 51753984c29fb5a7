#pragma once
// The key bar on row 25 as the mouse sees it: ten labels of seven columns,
// each followed by a "│", label i the key i of the bar (its first key's scan
// code plus i). A press of the left button on a label that is not blank is
// its key, while the screen still shows the bar's text there.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Console.h"
#include "tui/Screen.h"

namespace orv {

class KeyBarClicks {
 public:
  static constexpr int kRow = 25;

  // The bar written from column 1, and the scan code of its first key.
  void Shown(std::string_view text, std::uint8_t firstScan);
  std::optional<Key> KeyAt(const Screen& screen, const MouseReport& report) const;

 private:
  std::string text_;
  std::uint8_t firstScan_ = 0;
};

}  // namespace orv
