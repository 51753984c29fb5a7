#include "maintenance/SortOrder.h"

#include <algorithm>

#include "data/UserFigures.h"

namespace orv {

namespace {

// Below 0 when a comes first, above 0 when b does.
using KeyOrder = int (*)(const SortEntry& a, const SortEntry& b);

int MostLevelFirst(const SortEntry& a, const SortEntry& b) { return int{b.level} - int{a.level}; }
int MostTimesFirst(const SortEntry& a, const SortEntry& b) { return int{b.times} - int{a.times}; }
int FewestDaysFirst(const SortEntry& a, const SortEntry& b) { return int{a.days} - int{b.days}; }
int NameOrder(const SortEntry& a, const SortEntry& b) {
  const auto aEnd = a.name.begin() + a.nameLength, bEnd = b.name.begin() + b.nameLength;
  if (std::lexicographical_compare(a.name.begin(), aEnd, b.name.begin(), bEnd)) return -1;
  return std::lexicographical_compare(b.name.begin(), bEnd, a.name.begin(), aEnd) ? 1 : 0;
}

struct Keys {
  KeyOrder first, second;
};

Keys KeysOf(SortOrder order) {
  switch (order) {
    case SortOrder::LevelName: return {MostLevelFirst, NameOrder};
    case SortOrder::TimesName: return {MostTimesFirst, NameOrder};
    case SortOrder::LastCallName: return {FewestDaysFirst, NameOrder};
    case SortOrder::TimesLastCall: return {MostTimesFirst, FewestDaysFirst};
  }
  return {MostLevelFirst, NameOrder};
}

}  // namespace

SortEntry SortEntryOf(int record, const UserRecord& user, const ClockReading& today) {
  SortEntry entry{};
  entry.record = static_cast<std::int16_t>(record);
  entry.level = user.SecLvl();
  const std::string name = user.Name();
  entry.nameLength = static_cast<std::uint8_t>(std::min<std::size_t>(name.size(), entry.name.size()));
  std::copy_n(name.begin(), entry.nameLength, entry.name.begin());
  entry.times = user.Times();
  entry.days = DaysSinceLastCall(user, today);
  return entry;
}

void SortEntries(std::vector<SortEntry>& entries, SortOrder order) {
  const Keys keys = KeysOf(order);
  std::stable_sort(entries.begin(), entries.end(), [keys](const SortEntry& a, const SortEntry& b) {
    const int first = keys.first(a, b);
    return first != 0 ? first < 0 : keys.second(a, b) < 0;
  });
}

}  // namespace orv
