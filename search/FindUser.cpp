#include "search/FindUser.h"

#include <optional>

#include "search/CriteriaSearch.h"
#include "search/FlagSearch.h"
#include "search/TextSearch.h"
#include "session/MenuCommand.h"

namespace orv {

namespace {

enum Item { kNameSearch = 1, kCitySearch, kPasswordSearch, kFlagSearch, kCriteriaSearch };

// The record of the user the item's search picked; none after Esc.
std::optional<int> Search(Session& s, int item, const ListedUsersAction& onAltV) {
  switch (item) {
    case kNameSearch: return SearchByText(s, SearchKind::Name, onAltV);
    case kCitySearch: return SearchByText(s, SearchKind::City, onAltV);
    case kPasswordSearch: return SearchByText(s, SearchKind::Password, onAltV);
    case kFlagSearch: return FlagSearch(s, onAltV);
    case kCriteriaSearch: return SearchByCriteria(s, onAltV);
    default: return std::nullopt;
  }
}

}  // namespace

CommandResult FindUser(Session& s, const ListedUsersAction& onAltV) {
  const int shown = s.viewer.currentRecordNumber;
  int picked = shown;
  RunMenuCommand(s, {.place = {7, 28, 11, 24, MakeAttr(7, 0)},
                     .title = "  Find user  ",
                     .items = {"Name search      ", "City search      ", "Password search  ", "Flag search      ",
                               "Query by criteria", std::string(20, '\xC4'), "Return to viewer "},
                     .enabled = "1111101",
                     .helpPage = HelpTopic::Find,
                     .run = [&](int item) {
                       picked = Search(s, item, onAltV).value_or(picked);
                       // A user picked ends the command, unless it is the one shown.
                       return picked == shown ? MenuStep::Again : MenuStep::Close;
                     }});
  return picked == shown ? CommandResult::SameRecord() : CommandResult::ShowRecord(picked);
}

}  // namespace orv
