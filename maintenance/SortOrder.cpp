#include "maintenance/SortOrder.h"

#include <algorithm>
#include <numeric>

#include "data/UserFigures.h"
#include "replacement/RadixSort.h"

namespace orv {

namespace {

// Each order's two keys as one number that sorts as they do: the first key
// above the second, each made to sort up.
std::uint64_t MostFirst(std::uint16_t value) { return 0xFFFFu - value; }
std::uint64_t FewestFirst(std::int16_t value) { return static_cast<std::uint16_t>(value) ^ 0x8000u; }
// The name's four bytes (zeros past its length), then its length: byte by
// byte, and a name that begins a longer one first.
std::uint64_t ByName(const SortEntry& entry) {
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < entry.name.size(); ++i) key = key << 8 | (i < entry.nameLength ? entry.name[i] : 0u);
  return key << 3 | entry.nameLength;
}
constexpr int kNameBits = 35;

std::uint64_t KeyOf(const SortEntry& entry, SortOrder order) {
  switch (order) {
    case SortOrder::LevelName: return MostFirst(entry.level) << kNameBits | ByName(entry);
    case SortOrder::TimesName: return MostFirst(entry.times) << kNameBits | ByName(entry);
    case SortOrder::LastCallName: return FewestFirst(entry.days) << kNameBits | ByName(entry);
    case SortOrder::TimesLastCall: break;
  }
  return MostFirst(entry.times) << 16 | FewestFirst(entry.days);
}

// The bytes of the keys: the first key's two and the name's.
constexpr int kKeyBytes = (16 + kNameBits + 7) / 8;

bool HasName(SortOrder order) { return order != SortOrder::TimesLastCall; }

// Calls run(first, end) for every run of two or more neighbours with equal keys.
template <typename Run>
void ForEachRunOfEqualKeys(const std::vector<SortEntry>& sorted, SortOrder order, Run run) {
  for (std::size_t first = 0; first < sorted.size();) {
    const std::uint64_t key = KeyOf(sorted[first], order);
    std::size_t end = first + 1;
    while (end < sorted.size() && KeyOf(sorted[end], order) == key) ++end;
    if (end - first > 1) run(first, end);
    first = end;
  }
}

}  // namespace

SortEntry SortEntryOf(int record, const UserRecord& user, const ClockReading& today) {
  SortEntry entry{};
  entry.record = static_cast<std::int16_t>(record);
  entry.level = user.SecLvl();
  const std::string_view name = user.NameView();
  entry.nameLength = static_cast<std::uint8_t>(std::min<std::size_t>(name.size(), entry.name.size()));
  std::copy_n(name.begin(), entry.nameLength, entry.name.begin());
  entry.times = user.Times();
  entry.days = DaysSinceLastCall(user, today);
  return entry;
}

// The entries' places in their new order, then the entries put there.
void SortEntries(std::vector<SortEntry>& entries, SortOrder order) {
  std::vector<std::uint32_t> places(entries.size());
  std::iota(places.begin(), places.end(), 0u);
  {
    std::vector<std::uint64_t> keys;
    keys.reserve(entries.size());
    for (const SortEntry& entry : entries) keys.push_back(KeyOf(entry, order));
    std::vector<std::uint32_t> spare;
    RadixSortByKey(places, spare, kKeyBytes, [&keys](std::uint32_t place) { return keys[place]; });
  }
  std::vector<SortEntry> sorted;
  sorted.reserve(entries.size());
  for (const std::uint32_t place : places) sorted.push_back(entries[place]);
  entries = std::move(sorted);
}

std::vector<int> RecordsOfEqualKeys(const std::vector<SortEntry>& sorted, SortOrder order) {
  std::vector<int> records;
  if (!HasName(order)) return records;
  ForEachRunOfEqualKeys(sorted, order, [&](std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) records.push_back(sorted[i].record);
  });
  std::sort(records.begin(), records.end());
  return records;
}

void BreakTiesByName(std::vector<SortEntry>& sorted, SortOrder order, const std::unordered_map<int, std::string>& names) {
  if (!HasName(order)) return;
  // std::string compares its bytes unsigned, a name that begins a longer one first.
  ForEachRunOfEqualKeys(sorted, order, [&](std::size_t first, std::size_t end) {
    const auto begin = sorted.begin();
    std::stable_sort(begin + static_cast<std::ptrdiff_t>(first), begin + static_cast<std::ptrdiff_t>(end),
                     [&](const SortEntry& a, const SortEntry& b) { return names.at(a.record) < names.at(b.record); });
  });
}

}  // namespace orv
