#pragma once
// The shape of every menu command (Find user, Pack, Sort, Top-10, the user
// list's destination): the menu's padded window with its title, the menu
// with F1 on its help page, the chosen item run, the window closed. The
// last item of every such menu returns to the viewer.
#include <functional>
#include <string>
#include <vector>

#include "session/Session.h"
#include "tui/Menu.h"

namespace orv {

// After an item has run: the menu is chosen from again, or it closes.
enum class MenuStep { Again, Close };

struct MenuCommand {
  MenuPlace place;
  const char* title;               // on the window's top line, in the menu title colour
  std::vector<std::string> items;  // the last one returns to the viewer
  const char* enabled;             // '1' for an item that can be chosen, '0' for a separator
  HelpTopic helpPage;              // shown by F1 on any item
  // Runs item 1 .. count - 1.
  std::function<MenuStep(int item)> run;
  // The menu only picks what follows: it closes before its item runs, and
  // is not shown again.
  bool closesBeforeItem = false;
};

// Runs the menu until Esc, the last item, or an item after which it closes.
void RunMenuCommand(Session& s, const MenuCommand& command);

}  // namespace orv
