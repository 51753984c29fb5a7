#include "replacement/RadixSort.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace orv::test {
namespace {

struct Item {
  std::uint64_t key;
  int place;  // the item's place before the sort
};

// Keys that differ in every byte, in one byte only (the others shared, and
// passed over), equal keys in numbers, none and one: the order of the keys,
// equal ones in their order before.
TEST(RadixSort, SortsByTheKeysBytesAndKeepsTheOrderOfEqualKeys) {
  const std::vector<std::vector<std::uint64_t>> cases = {
      {},
      {42},
      {0x0102030405060708, 0x0807060504030201, 0x00FF00FF00FF00FF, 0x0102030405060708, 0, 0x00FFFFFFFFFFFFFF},
      {0x300, 0x100, 0x200, 0x100, 0x300, 0x100},
      {0x503, 0x501, 0x502, 0x501, 0x4FF},
      {7, 7, 7, 7},
  };
  for (const std::vector<std::uint64_t>& keys : cases) {
    std::vector<Item> items, spare;
    for (std::size_t i = 0; i < keys.size(); ++i) items.push_back({keys[i], static_cast<int>(i)});
    RadixSortByKey(items, spare, 8, [](const Item& item) { return item.key; });
    ASSERT_EQ(items.size(), keys.size());
    for (std::size_t i = 1; i < items.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(items[i - 1].key < items[i].key ||
                  (items[i - 1].key == items[i].key && items[i - 1].place < items[i].place));
    }
  }
}

}  // namespace
}  // namespace orv::test
