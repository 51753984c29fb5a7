/*
 * Remembers the key bar last told and turns a left press on row 25 into the key of the label
 * beneath it. Shown stores the bar, and KeyAt checks the press against both that text and the
 * screen.
 */
#include "tui/KeyBarClicks.h"

namespace orv {

namespace {

constexpr int kLabels = 10;
// A label's columns: its digit, a blank and five of text; then the "│".
constexpr int kLabelStep = 8, kLabelWidth = 7, kTextOffset = 2;

}  // namespace

void KeyBarClicks::Shown(std::string_view text, std::uint8_t firstScan, const std::vector<LabelKey>& others) {
  if (text_ != text) text_ = text;
  firstScan_ = firstScan;
  others_ = others;
}

std::optional<Key> KeyBarClicks::KeyAt(const Screen& screen, const MouseReport& report) const {
  if (report.action != MouseAction::Press || report.button != MouseButton::Left || report.row != kRow) {
    return std::nullopt;
  }
  // Column 18 gives label 17 / 8 = 2, which starts at offset 16. Column 8 falls in label 0 at
  // offset 7, the separator, and gives no key.
  const int label = (report.column - 1) / kLabelStep;
  const int first = label * kLabelStep;  // 0-based, as in the text
  if (label >= kLabels || report.column - 1 - first >= kLabelWidth) return std::nullopt;
  if (text_.size() < static_cast<std::size_t>(first + kLabelWidth)) return std::nullopt;
  const std::string_view shown = std::string_view(text_).substr(static_cast<std::size_t>(first), kLabelWidth);
  // The search starts behind the digit and its blank, so a label with a digit but no word counts
  // as blank.
  if (shown.find_first_not_of(' ', kTextOffset) == std::string_view::npos) return std::nullopt;
  // Anything drawn over the label since makes a cell differ, and the press is then no key.
  for (int i = 0; i < kLabelWidth; ++i) {
    if (screen.CharAt(kRow, first + i + 1) != static_cast<std::uint8_t>(shown[static_cast<std::size_t>(i)])) {
      return std::nullopt;
    }
  }
  for (const LabelKey& other : others_) {
    if (other.label == label) return other.key;
  }
  return Key{0, static_cast<std::uint8_t>(firstScan_ + label)};
}

}  // namespace orv
