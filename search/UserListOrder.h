#pragma once
// The orders of the L list and its type-ahead: what each user is sorted by,
// read once from USERS.BBS, and the list's lines as record numbers in the
// order chosen. Nothing here writes; the file keeps its order.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/RecordFile.h"
#include "platform/Console.h"

namespace orv {

// F3 in the list goes from each order to the next, from the last to the
// first.
enum class ListOrder { File, Name, Level, LastCall };
ListOrder NextListOrder(ListOrder order);
// "file order", "by name", "by level", "by last call".
std::string_view ListOrderName(ListOrder order);

// What the orders sort a user by.
struct UserSortKey {
  std::string name;        // folded as the searches fold it
  std::uint16_t level = 0;
  std::int16_t days = 0;   // since the last call; negative for one after today
};

// The keys of every record of the file in file order, as far as it reaches.
std::vector<UserSortKey> ReadUserSortKeys(const RecordFile& users, const ClockReading& today);

// The record numbers in the order: names from A, the highest level first,
// the most recent last call first; equal keys in file order.
std::vector<int> OrderUsers(std::span<const UserSortKey> keys, ListOrder order);

// The first position in `order` from which on the user's name begins with
// the typed text (case folded); none when no name does.
std::optional<std::size_t> FirstNameBeginningWith(std::span<const UserSortKey> keys, std::span<const int> order,
                                                  std::string_view typed);

}  // namespace orv
