#pragma once
// The keys of the sort: one small entry per user, never the whole record, so
// that a file of 32 767 users sorts in well under a megabyte.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/UserRecord.h"
#include "platform/Console.h"

namespace orv {

struct SortEntry {
  std::int16_t record;  // the user's record number in USERS.BBS
  std::uint16_t level;
  std::array<std::uint8_t, 4> name;  // the first four characters of the name
  std::uint8_t nameLength;           // 0..4
  std::uint16_t times;
  std::int16_t days;  // since the last call; negative for a call after today
};

SortEntry SortEntryOf(int record, const UserRecord& user, const ClockReading& today);

// The four orders of the Sort menu, by first key and then second key.
enum class SortOrder {
  LevelName = 1,      // level, highest first; then name
  TimesName,          // times called, most first; then name
  LastCallName,       // days since the last call, fewest first; then name
  TimesLastCall,      // times called, most first; then days, fewest first
};

// Sorts by the order's first key and, among entries equal in it, by its
// second key; entries equal in both keep their order. Names compare byte by
// byte (capitals before small letters), a name that begins a longer one first.
void SortEntries(std::vector<SortEntry>& entries, SortOrder order);

// After SortEntries: the records (in file order) of the entries whose keys
// equal a neighbour's in an order with a name, whose four characters cannot
// tell them apart ("James Nilsen" and "James Hansen"); none for the order
// without a name.
std::vector<int> RecordsOfEqualKeys(const std::vector<SortEntry>& sorted, SortOrder order);
// Orders every run of entries with equal keys by the whole name, compared as
// SortEntries compares names, then by file order; `names` holds the names of
// the records RecordsOfEqualKeys gave. The order of unequal keys stays.
void BreakTiesByName(std::vector<SortEntry>& sorted, SortOrder order, const std::unordered_map<int, std::string>& names);

}  // namespace orv
