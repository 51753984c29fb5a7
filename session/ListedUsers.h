#pragma once
// The users of a found-users list as a command above the search hands them
// on: each by its record number and the name the record held when it was
// found, in file order.
#include <functional>
#include <string>
#include <vector>

namespace orv {

struct Session;

struct ListedUser {
  int record;
  std::string name;
  bool operator==(const ListedUser&) const = default;
};

using ListedUsers = std::vector<ListedUser>;

// What Alt-V in the found-users list does with the users listed.
using ListedUsersAction = std::function<void(Session&, const ListedUsers&)>;

}  // namespace orv
