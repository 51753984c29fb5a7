#include "search/FindUser.h"

#include "search/FlagSearch.h"
#include "search/TextSearch.h"
#include "tui/Menu.h"
#include "tui/ScopedWindow.h"

namespace orv {

namespace {
enum Item { kNameSearch = 1, kCitySearch, kPasswordSearch, kFlagSearch };
}

void FindUser(Session& s, int& recordNumber) {
  const int saved = recordNumber;
  const ScopedWindow window =
      ScopedWindow::Padded(s.ui.windows, MenuBox(s.config, MenuPlace{7, 28, 10, 24, MakeAttr(7, 0)}));
  s.ui.windows.WriteTitle(2, s.Col(Colour::MenuTitle), "  Find user  ");
  MenuRecord menu = ProgramMenu(s.config,
                                {"Name search      ", "City search      ", "Password search  ", "Flag search      ",
                                 std::string(20, '\xC4'), "Return to viewer "},
                                "111101");
  while (recordNumber == saved) {
    const int item = ChooseFromMenu(s.ui, menu, [&] { s.Help("006"); });
    if (item == kNameSearch)
      SearchByText(s, SearchKind::Name, recordNumber);
    else if (item == kCitySearch)
      SearchByText(s, SearchKind::City, recordNumber);
    else if (item == kPasswordSearch)
      SearchByText(s, SearchKind::Password, recordNumber);
    else if (item == kFlagSearch)
      FlagSearch(s, recordNumber);
    else
      break;
  }
}

}  // namespace orv
