#pragma once
// What the text search and the flag search share: the scan of USERS.BBS
// with its progress window, the lines of the found users, and the list the
// sysop picks a user from.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "session/ListedUsers.h"
#include "session/Session.h"
#include "tui/PickList.h"

namespace orv {

// A search stops at this many matches and says so with message 29.
inline constexpr int kMaxFoundUsers = 2000;

// The key bar on row 25 while a search asks: F1 "n/a", F2 to F9 blank, and
// key0 (seven characters) for F10.
void ShowSearchKeyBar(Session& s, const std::string& key0);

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

// The line for a user, or nothing when the user does not match.
using FoundLine = std::function<std::optional<std::string>(int record, const UserRecord& user)>;

// The found users: their lines, and each by record and name.
struct FoundList {
  PickItems lines;
  ListedUsers users;
};

// Opens USERS.BBS itself and reads it once in file order under the
// "Scanning user records" window, with the progress bar after every record,
// until the end of the file or kMaxFoundUsers matches. A file that cannot be
// opened ends the program with the run-time report.
FoundList ScanForUsers(Session& s, ProgressCount count, const FoundLine& lineFor);

// The last search becomes the one Shift-F5 and Ctrl-F5 step through.
void RememberSearch(Session& s, std::function<bool(const UserRecord&)> matches);

struct FoundUsersWindow {
  int column, width;
  std::string bottomTitle;
};

// After a scan: message 29 at the limit, message 28 for no match, else the
// list; the record of the user picked, none after Esc. Alt-V in the list
// hands the users listed to onAltV, when there is one.
std::optional<int> ShowFoundUsers(Session& s, const FoundList& found, const FoundUsersWindow& window,
                                  const ListedUsersAction& onAltV);

}  // namespace orv
