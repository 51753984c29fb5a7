#include "search/FindUser.h"

#include "search/FlagSearch.h"
#include "search/TextSearch.h"
#include "session/MenuCommand.h"

namespace orv {

namespace {
enum Item { kNameSearch = 1, kCitySearch, kPasswordSearch, kFlagSearch };
}

void FindUser(Session& s, int& recordNumber) {
  const int saved = recordNumber;
  RunMenuCommand(s, {.place = {7, 28, 10, 24, MakeAttr(7, 0)},
                     .title = "  Find user  ",
                     .items = {"Name search      ", "City search      ", "Password search  ", "Flag search      ",
                               std::string(20, '\xC4'), "Return to viewer "},
                     .enabled = "111101",
                     .helpPage = "006",
                     .run = [&](int item) {
                       switch (item) {
                         case kNameSearch: SearchByText(s, SearchKind::Name, recordNumber); break;
                         case kCitySearch: SearchByText(s, SearchKind::City, recordNumber); break;
                         case kPasswordSearch: SearchByText(s, SearchKind::Password, recordNumber); break;
                         case kFlagSearch: FlagSearch(s, recordNumber); break;
                       }
                       // A user picked ends the command, unless it is the one shown.
                       return recordNumber == saved ? MenuStep::Again : MenuStep::Close;
                     }});
}

}  // namespace orv
