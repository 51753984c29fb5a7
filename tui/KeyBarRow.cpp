/*
 * Builds the text of a function key bar, and writes a bar to the screen while telling the keyboard
 * of it, so that clicks match what is seen. ScopedKeyBar does this for a limited time.
 */
#include "tui/KeyBarRow.h"

#include "platform/ScanCodes.h"

namespace orv {

namespace {

constexpr int kKeys = 10;
constexpr std::size_t kWordWidth = 5;

}  // namespace

std::string FunctionKeyBar(const std::vector<KeyWord>& words) {
  std::string bar;
  for (int key = 1; key <= kKeys; ++key) {
    std::string word;
    for (const KeyWord& named : words) {
      // Longer words are cut to five characters, and if a key is named twice the later entry wins.
      if (named.key == key) word = named.word.substr(0, kWordWidth);
    }
    if (key > 1) bar += '\xB3';
    bar += static_cast<char>('0' + key % kKeys);
    // Padding keeps each label at seven columns, the spacing KeyBarClicks counts on.
    bar += ' ' + word + std::string(kWordWidth - word.size(), ' ');
  }
  return bar;
}

void ShowKeyBarRow(Tui& ui, std::string_view text, std::uint8_t firstScan, std::uint8_t attr,
                   const std::vector<LabelKey>& others) {
  ui.screen.WriteAt(KeyBarClicks::kRow, 1, text, attr);
  ui.keyboard.ShowsKeyBar(text, firstScan, others);
}

// The old cells and the old bar are saved in the initialisers, before the body overwrites both.
ScopedKeyBar::ScopedKeyBar(Tui& ui, std::string_view text, std::uint8_t attr, const std::vector<LabelKey>& others)
    : ui_(ui), cells_(ui.screen.CopyOut(KeyBarClicks::kRow, 1, 1, kScreenCols)), told_(ui.keyboard.keyBar()) {
  ShowKeyBarRow(ui, text, scan::kF1, attr, others);
}

ScopedKeyBar::~ScopedKeyBar() {
  ui_.screen.CopyIn(KeyBarClicks::kRow, 1, 1, kScreenCols, cells_);
  ui_.keyboard.ShowsKeyBar(told_);
}

}  // namespace orv
