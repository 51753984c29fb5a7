#pragma once
// Finding users by a piece of text in their name, city or password.
#include <optional>
#include <string>

#include "search/FoundUsers.h"
#include "session/Session.h"

namespace orv {

enum class SearchKind { Name, City, Password };

// Whether a user's field holds the search text (case folded, anywhere in
// the field; an empty text is found in every field that is not empty).
class TextMatcher {
 public:
  TextMatcher(SearchKind kind, const std::string& searchText);
  bool Matches(const UserRecord& user) const;

 private:
  SearchKind kind_;
  std::string folded_;
};

// The found-users line of a text search: number, name, city and the
// password as circles.
std::string TextSearchLine(int record, const UserRecord& user);

// The found-users window of the text searches, 76 columns wide.
FoundUsersWindow TextSearchWindow();

// Asks for the search text, scans USERS.BBS and shows the found users (Alt-V
// in the list runs onAltV); the record of the user picked, none after Esc
// anywhere.
std::optional<int> SearchByText(Session& s, SearchKind kind, const ListedUsersAction& onAltV);

}  // namespace orv
