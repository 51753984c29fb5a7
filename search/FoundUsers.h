#pragma once
// What the text search and the flag search share: the scan of USERS.BBS
// with its progress window, the lines of the found users, and the list the
// sysop picks a user from.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "session/ListedUsers.h"
#include "session/Session.h"
#include "tui/KeyBarRow.h"
#include "tui/PickList.h"

namespace orv {

// A search stops at this many matches and says so with message 29.
inline constexpr int kMaxFoundUsers = 2000;

// The key bar on row 25 while a search asks: F1 "n/a", the other keys blank
// but those named in `words`.
void ShowSearchKeyBar(Session& s, std::initializer_list<KeyWord> words = {});

// The record number right-aligned in numberWidth (a longer number whole),
// two blanks, then rest; one blank when two would make the line longer than
// maxLength, so that the line stays inside its list window.
std::string NumberedLine(int record, int numberWidth, const std::string& rest, std::size_t maxLength);

// A user's line in the lists to work from (L, the criteria search): the
// record number in five columns, name, city, security level, the date of
// the last call and the times called; 72 characters.
std::string UserSummaryLine(int record, const UserRecord& user);

// What the progress bar counts: records read so far, or the number of the
// record just read.
enum class ProgressCount { RecordsRead, RecordNumber };

// Whether a user matches a search.
using UserMatch = std::function<bool(const UserRecord& user)>;
// A found user's line in the list.
using FoundLine = std::function<std::string(int record, const UserRecord& user)>;

// The found users: their lines, each by record and name, and what makes a
// line (again, for the users Alt-V in the list changed).
struct FoundList {
  PickItems lines;
  ListedUsers users;
  FoundLine lineOf;
};

// Opens USERS.BBS itself and reads it once in file order under the
// "Scanning user records" window, with the progress bar after every record,
// until the end of the file or kMaxFoundUsers matches. A file that cannot be
// opened ends the program with the run-time report. The search becomes the
// last search, the one Shift-F5 and Ctrl-F5 step through.
FoundList ScanForUsers(Session& s, ProgressCount count, const UserMatch& matches, FoundLine lineOf);

struct FoundUsersWindow {
  int column, width;
  std::string bottomTitle;
};

// After a scan: message 29 at the limit, message 28 for no match, else the
// list; the record of the user picked, none after Esc. Alt-V in the list
// hands the users listed to onAltV, when there is one, and the list's key
// bar names it.
std::optional<int> ShowFoundUsers(Session& s, const FoundList& found, const FoundUsersWindow& window,
                                  const ListedUsersAction& onAltV);

}  // namespace orv
