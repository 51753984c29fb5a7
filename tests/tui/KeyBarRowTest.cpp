#include "tui/KeyBarRow.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(KeyBarRow, NamedKeysAndBlankOnes) {
  EXPECT_EQ(FunctionKeyBar({{1, "n/a"}, {3, "Order"}, {10, "Undo"}}),
            "1 n/a  \xB3" "2      \xB3" "3 Order\xB3" "4      \xB3" "5      \xB3" "6      \xB3" "7      \xB3"
            "8      \xB3" "9      \xB3" "0 Undo ");
  EXPECT_EQ(FunctionKeyBar({{2, "Too long"}}).substr(8, 7), "2 Too l");
}

}  // namespace
}  // namespace orv
