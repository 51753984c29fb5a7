#include "search/UserListOrder.h"

#include <algorithm>
#include <numeric>

#include "data/RecordBlockReader.h"
#include "data/UserFigures.h"
#include "data/UserRecord.h"
#include "search/SearchFold.h"

namespace orv {

ListOrder NextListOrder(ListOrder order) {
  switch (order) {
    case ListOrder::File: return ListOrder::Name;
    case ListOrder::Name: return ListOrder::Level;
    case ListOrder::Level: return ListOrder::LastCall;
    case ListOrder::LastCall: return ListOrder::File;
  }
  return ListOrder::File;
}

std::string_view ListOrderName(ListOrder order) {
  switch (order) {
    case ListOrder::File: return "file order";
    case ListOrder::Name: return "by name";
    case ListOrder::Level: return "by level";
    case ListOrder::LastCall: return "by last call";
  }
  return {};
}

std::vector<UserSortKey> ReadUserSortKeys(const RecordFile& users, const ClockReading& today) {
  std::vector<UserSortKey> keys;
  RecordBlockReader records(users);
  UserRecord user;
  while (const std::optional<NumberedRecord> record = records.Next()) {
    user.Assign(record->bytes);
    keys.push_back({SearchFold(std::string(user.NameView())), user.SecLvl(), DaysSinceLastCall(user, today)});
  }
  return keys;
}

std::vector<int> OrderUsers(std::span<const UserSortKey> keys, ListOrder order) {
  std::vector<int> records(keys.size());
  std::iota(records.begin(), records.end(), 0);
  const auto by = [&](auto before) {
    std::ranges::stable_sort(records, [&](int a, int b) {
      return before(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)]);
    });
  };
  switch (order) {
    case ListOrder::File: break;
    case ListOrder::Name: by([](const UserSortKey& a, const UserSortKey& b) { return a.name < b.name; }); break;
    case ListOrder::Level: by([](const UserSortKey& a, const UserSortKey& b) { return a.level > b.level; }); break;
    case ListOrder::LastCall: by([](const UserSortKey& a, const UserSortKey& b) { return a.days < b.days; }); break;
  }
  return records;
}

std::optional<std::size_t> FirstNameBeginningWith(std::span<const UserSortKey> keys, std::span<const int> order,
                                                  std::string_view typed) {
  const std::string folded = SearchFold(std::string(typed));
  for (std::size_t at = 0; at < order.size(); ++at) {
    if (keys[static_cast<std::size_t>(order[at])].name.starts_with(folded)) return at;
  }
  return std::nullopt;
}

}  // namespace orv
