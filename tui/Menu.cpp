/*
 * Runs a vertical menu in the current window and reports the outcome through the caller's
 * MenuRecord. RunMenu settles the starting item, draws the items, then loops: draw the bar, read a
 * key or click, and either move the bar or return. F1 comes back as the item number plus
 * kHelpOffset, which ChooseFromMenu turns into a help call and another run on the same item. Items
 * are numbered from 1 throughout, leaving 0 free to mean none.
 */
#include "tui/Menu.h"

#include "tui/Keyboard.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// Binds to the window that is current when it is made and keeps references to it and to the menu,
// so both must outlive it. Help is shown between runs, and each run makes a new one.
class MenuDrawing {
 public:
  MenuDrawing(Tui& ui, const MenuRecord& menu) : ui_(ui), menu_(menu), w_(ui.windows.current()) {}

  int Row(int item) const { return w_.row + item + menu_.rowOffset; }
  int Column(int item) const {
    // A 5-character item in a window at column 10 with width 20 starts at 10 + 10 - 2 = 18.
    return w_.column + w_.width / 2 - static_cast<int>(menu_.items[static_cast<std::size_t>(item - 1)].size()) / 2;
  }

  void DrawItems() const {
    for (int i = 1; i <= menu_.count(); ++i) {
      const std::string& text = menu_.items[static_cast<std::size_t>(i - 1)];
      ui_.screen.WriteAt(Row(i), Column(i), text, menu_.Enabled(i) ? w_.textAttr : menu_.disabledAttr);
      if (menu_.Enabled(i)) HotLetter(i);
    }
  }

  // The enabled item on the cell pressed (0: none), and whether the cell is
  // outside the menu's window.
  int ItemAt(const MouseReport& m) const {
    // The frame columns do not count: a window at column 10 with width 20 takes presses in columns
    // 11 to 28.
    if (m.column <= w_.column || m.column >= w_.column + w_.width - 1) return 0;
    for (int i = 1; i <= menu_.count(); ++i) {
      if (Row(i) == m.row && menu_.Enabled(i)) return i;
    }
    return 0;
  }
  bool Outside(const MouseReport& m) const {
    return m.row < w_.row || m.row >= w_.row + w_.height || m.column < w_.column || m.column >= w_.column + w_.width;
  }

  void DrawBar(int item) const { ui_.screen.FillAttr(Row(item), w_.column + 1, 1, w_.width - 2, menu_.barAttr); }

  void RemoveBar(int item) const {
    // The bar also covered the hot letter's colour, so that is put back after the row. This suits
    // enabled items, as the row returns to textAttr and not to disabledAttr.
    ui_.screen.FillAttr(Row(item), w_.column + 1, 1, w_.width - 2, w_.textAttr);
    HotLetter(item);
  }

 private:
  void HotLetter(int item) const {
    if (menu_.hotKeys && !menu_.items[static_cast<std::size_t>(item - 1)].empty()) {
      ui_.screen.FillAttr(Row(item), Column(item), 1, 1, menu_.hotAttr);
    }
  }

  Tui& ui_;
  const MenuRecord& menu_;
  const WindowRecord& w_;
};

// The next enabled item from `item` in steps of `step`, wrapping around;
// the caller makes sure one exists.
int StepOver(const MenuRecord& menu, int item, int step) {
  // Steps before it tests, so a sole enabled item wraps round to itself; with none enabled the
  // loop would not end.
  do {
    item += step;
    if (item < 1) item = menu.count();
    if (item > menu.count()) item = 1;
  } while (!menu.Enabled(item));
  return item;
}

// From `item` onwards to the first enabled item, or 0 past the last.
int ForwardToEnabled(const MenuRecord& menu, int item) {
  while (item <= menu.count() && !menu.Enabled(item)) ++item;
  return item <= menu.count() ? item : 0;
}

}  // namespace

// Numbers out of range and items beyond the end of a short enable string count as disabled, so
// callers may pass a choice of 0.
bool MenuRecord::Enabled(int item) const {
  return item >= 1 && item <= count() && static_cast<std::size_t>(item) <= enable.size() &&
         enable[static_cast<std::size_t>(item - 1)] == '1';
}

void DrawMenu(Tui& ui, const MenuRecord& menu) {
  const MenuDrawing drawing(ui, menu);
  drawing.DrawItems();
  if (menu.Enabled(menu.choice)) drawing.DrawBar(menu.choice);
}

void RunMenu(Tui& ui, MenuRecord& menu) {
  if (menu.choice == 0) menu.choice = menu.last == 0 ? 1 : menu.last;
  // A disabled starting item gives way to the next enabled one below it: starting on 3 with 3
  // disabled and 4 enabled puts the bar on 4.
  menu.choice = ForwardToEnabled(menu, menu.choice);
  if (menu.choice == 0) {
    menu.last = 0;
    return;
  }
  const MenuDrawing drawing(ui, menu);
  drawing.DrawItems();
  for (;;) {
    drawing.DrawBar(menu.choice);
    const Key key = ui.keyboard.ReadKeyClick(Mouse::Taken);
    if (key.IsMouse()) {
      if (!key.IsLeftPress()) continue;
      if (drawing.Outside(key.mouse)) {
        menu.choice = 0;
        return;
      }
      if (const int item = drawing.ItemAt(key.mouse)) {
        drawing.RemoveBar(menu.choice);
        menu.choice = menu.last = item;
        drawing.DrawBar(item);
        return;
      }
      // A press on the frame, a disabled item or an empty row changes nothing.
      continue;
    }
    if (key.ch == 0) {
      const std::uint8_t s = key.scan;
      // Other extended keys stop here, which leaves F1 as the one key that reaches the default
      // case below.
      if (s != scan::kF1 && s != scan::kHome && s != scan::kUp && s != scan::kEnd && s != scan::kDown) continue;
      drawing.RemoveBar(menu.choice);
      switch (s) {
        case scan::kUp: menu.choice = StepOver(menu, menu.choice, -1); break;
        case scan::kDown: menu.choice = StepOver(menu, menu.choice, +1); break;
        // Starting from the last item, one step forward wraps to item 1 and on to the first
        // enabled item; End mirrors this.
        case scan::kHome: menu.choice = StepOver(menu, menu.count(), +1); break;
        case scan::kEnd: menu.choice = StepOver(menu, 1, -1); break;
        default: menu.choice += MenuRecord::kHelpOffset; return;
      }
      continue;
    }
    if (menu.hotKeys) {
      bool chosen = false;
      for (int i = 1; i <= menu.count(); ++i) {
        const std::string& text = menu.items[static_cast<std::size_t>(i - 1)];
        if (!menu.Enabled(i) || text.empty()) continue;
        // The loop runs on after a match, so of several enabled items sharing a letter the last is
        // chosen.
        if (UpCaseChar(static_cast<std::uint8_t>(text[0])) != UpCaseChar(key.ch)) continue;
        drawing.RemoveBar(menu.choice);
        menu.choice = i;
        menu.last = i;
        drawing.DrawBar(i);
        chosen = true;
      }
      if (chosen) return;
    }
    // Enter leaves last as it was, unlike a letter or a click.
    if (key.ch == 13) return;
    if (key.ch == 27) {
      menu.choice = 0;
      return;
    }
  }
}

MenuRecord ProgramMenu(const ProgramConfig& config, std::vector<std::string> items, std::string enable) {
  MenuRecord menu;
  menu.items = std::move(items);
  menu.enable = std::move(enable);
  // choice stays 0, so the first RunMenu takes its start from last.
  menu.last = 1;
  menu.barAttr = config.Col(Colour::MenuBar);
  menu.hotAttr = config.Col(Colour::MenuTitle);
  // The same colour as the window text in MenuBox, so skipped items differ from the others by
  // having no highlighted letter.
  menu.disabledAttr = config.Col(Colour::MenuText);
  return menu;
}

BoxSpec MenuBox(const ProgramConfig& config, const MenuPlace& place) {
  return BoxSpec{.row = place.row, .column = place.column, .height = place.height, .width = place.width,
                 .textAttr = config.Col(Colour::MenuText), .frameAttr = config.Col(Colour::MenuFrame),
                 .frameStyle = kDoubleFrame, .shadowAttr = place.shadowAttr, .shadowType = kLeftShadow};
}

int ChooseFromMenu(Tui& ui, MenuRecord& menu, const std::function<void()>& showHelp) {
  for (;;) {
    RunMenu(ui, menu);
    // Item 3 comes back as 3 when chosen and as 103 for F1. The offset is still in menu.choice
    // while showHelp runs; taking it off afterwards makes the next run start on item 3.
    if (menu.choice <= MenuRecord::kHelpOffset) return menu.choice;
    showHelp();
    menu.choice -= MenuRecord::kHelpOffset;
  }
}

}  // namespace orv
