#pragma once
// A stable sort of many items by a key of a few bytes: a byte at a time from
// the lowest, each byte a count and a move, passing over a byte that every
// key shares. For the passes' tens of thousands of entries and records it
// takes a fraction of a comparison sort's time.
#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

namespace orv {

// Sorts items by the low keyBytes bytes of key(item) (a std::uint64_t);
// items whose keys are equal keep their order. spare is the room the items
// move through; what it holds before and after does not matter.
template <typename Item, typename Key>
void RadixSortByKey(std::vector<Item>& items, std::vector<Item>& spare, int keyBytes, const Key& key) {
  spare.resize(items.size());
  for (int shift = 0; shift < 8 * keyBytes; shift += 8) {
    std::array<std::size_t, 257> at{};
    for (const Item& item : items) ++at[((key(item) >> shift) & 0xFFu) + 1];
    if (std::find(at.begin() + 1, at.end(), items.size()) != at.end()) continue;
    std::partial_sum(at.begin(), at.end(), at.begin());
    for (const Item& item : items) spare[at[(key(item) >> shift) & 0xFFu]++] = item;
    items.swap(spare);
  }
}

}  // namespace orv
