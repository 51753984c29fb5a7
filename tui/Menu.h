#pragma once
// RunMenu: a vertical menu of centred items inside the window on top of the
// window stack, with a moving bar, first letters that choose their item,
// skipped items (separator lines) and F1 for help on the highlighted item;
// a click on an item chooses it, a click outside the window is Esc.
// The caller opens and titles the window before and closes it afterwards.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/ProgramConfig.h"
#include "tui/Tui.h"

namespace orv {

// Owned by the caller and kept between calls, so that a caller that runs the
// menu again keeps its place.
struct MenuRecord {
  static constexpr int kMaxItems = 15;
  static constexpr int kHelpOffset = 100;

  std::vector<std::string> items;  // item i (1-based) is items[i - 1]
  // Character i is '1' when item i can be chosen, '0' when it is shown but
  // skipped.
  std::string enable;
  // The start position when choice is 0 on entry; set when an item is chosen
  // by its letter; 0 when no item can be chosen.
  int last = 0;
  // In: the item to start on (0: last, or item 1 when last is 0).
  // Out: 0 for Esc, i for item i chosen with Enter, its letter or a click, 100 + i for
  // F1 on item i.
  int choice = 0;
  std::uint8_t barAttr = 0x70;
  std::uint8_t hotAttr = 0x0F;
  std::uint8_t disabledAttr = 0x07;
  bool hotKeys = true;
  // Item i is shown on screen row W.row + i + rowOffset.
  int rowOffset = 1;

  int count() const { return static_cast<int>(items.size()); }
  bool Enabled(int item) const;
};

void RunMenu(Tui& ui, MenuRecord& menu);
// Draws the menu's items as RunMenu shows them, the bar on menu.choice, and
// reads no key (a picture of the menu).
void DrawMenu(Tui& ui, const MenuRecord& menu);

// A menu of the program: hot keys on, row offset 1, bar, first letters and
// skipped items in the configured menu colours, starting on item 1.
MenuRecord ProgramMenu(const ProgramConfig& config, std::vector<std::string> items, std::string enable);

// Where a program menu's window goes, and the shadow attribute it has.
struct MenuPlace {
  int row, column, height, width;
  std::uint8_t shadowAttr;
};
// The box of a program menu's window, to open padded: the configured menu
// colours, double frame, left shadow. The title goes on its top line in
// ColMenuTitle.
BoxSpec MenuBox(const ProgramConfig& config, const MenuPlace& place);

// Runs the menu until an item is chosen or Esc is pressed; F1 on an item
// calls showHelp and runs the menu again on that item. Returns the item
// chosen, 0 for Esc (menu.choice holds the same).
int ChooseFromMenu(Tui& ui, MenuRecord& menu, const std::function<void()>& showHelp);

}  // namespace orv
