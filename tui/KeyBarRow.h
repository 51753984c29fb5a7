#pragma once
// Key bars of the program's own windows on row 25: written and told to the
// keyboard in one step, so that a click on a label is its key.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tui/Tui.h"

namespace orv {

// A function key's word on a bar: key 1 to 10 (F10's label reads "0"), a
// word of five characters at most.
struct KeyWord {
  int key;
  std::string_view word;
};

// The ten labels "1 word │2      │…│0      ", the keys not named blank.
std::string FunctionKeyBar(const std::vector<KeyWord>& words);

// Writes the bar from row 25, column 1, in attr and tells the keyboard: label
// i is the key firstScan + i, but the labels `others` names are their keys.
void ShowKeyBarRow(Tui& ui, std::string_view text, std::uint8_t firstScan, std::uint8_t attr,
                   const std::vector<LabelKey>& others = {});

// A bar of F1 to F10 for as long as the scope lasts; the row's cells and the
// bar told before it come back at its end.
class ScopedKeyBar {
 public:
  ScopedKeyBar(Tui& ui, std::string_view text, std::uint8_t attr, const std::vector<LabelKey>& others);
  ~ScopedKeyBar();
  ScopedKeyBar(const ScopedKeyBar&) = delete;
  ScopedKeyBar& operator=(const ScopedKeyBar&) = delete;

 private:
  Tui& ui_;
  std::vector<Cell> cells_;
  KeyBarClicks told_;
};

}  // namespace orv
