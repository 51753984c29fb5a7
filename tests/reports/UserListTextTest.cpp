/*
 * Checks that user list lines widen for record numbers above 9999 and still lead back to their
 * record.
 */
#include "reports/UserListText.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "support/TestBoard.h"

namespace orv::test {
namespace {

// Record numbers of five digits are written whole rather than cut to four.
TEST(UserListText, FiveDigitRecordNumbersStayWhole) {
  TempDir dir;
  std::vector<std::uint8_t> bytes;
  // Record 10000 is the first with five digits, which takes 10001 records.
  for (int i = 0; i <= 10000; ++i) {
    const UserRecord u = TestUser("User " + std::to_string(i));
    bytes.insert(bytes.end(), u.bytes().begin(), u.bytes().end());
  }
  WriteBytes(dir / "USERS.BBS", bytes);
  RecordFile file;
  ASSERT_TRUE(file.Open(dir / "USERS.BBS", UserRecord::kSize));
  const auto lines = UserListLines(file, ColumnChoice{}, ClockReading{});
  // Two lines come before the users and lines count from 1, so record n is on line n + 3.
  ASSERT_EQ(lines.count(), 10003);
  EXPECT_EQ(lines.Text(10002), "9999 : User 9999                ");
  EXPECT_EQ(lines.Text(10003), "10000 : User 10000               ");
  EXPECT_EQ(lines.Record(10003), 10000);
}

}  // namespace
}  // namespace orv::test
