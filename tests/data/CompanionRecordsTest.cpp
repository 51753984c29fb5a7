/*
 * Checks the byte layout of the records beside the user file, by setting fields and looking at the
 * raw bytes as well as the values read back. The layout is shared with the board software, so a
 * moved offset would break its files.
 */
#include "data/CompanionRecords.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(LastReadRecord, EntriesByBoard) {
  LastReadRecord r;
  r.SetEntry(1, 0xFFFF);
  r.SetEntry(200, 0x0102);
  // Boards count from 1 and take two bytes each, low byte first: board 200 starts at 2 * 199 =
  // 398.
  EXPECT_EQ(r.bytes()[0], 0xFF);
  EXPECT_EQ(r.bytes()[1], 0xFF);
  EXPECT_EQ(r.bytes()[398], 0x02);
  EXPECT_EQ(r.bytes()[399], 0x01);
  EXPECT_EQ(r.Entry(1), 65535);
  EXPECT_EQ(r.Entry(200), 0x0102);
}

TEST(SysInfoRecord, FieldsKeepTheBoardsBytes) {
  SysInfoRecord r;
  // Fills all from byte 40 on with a pattern, so that a setter writing past the name would show.
  for (std::size_t i = 40; i < SysInfoRecord::kSize; ++i) r.bytes()[i] = static_cast<std::uint8_t>(i * 3);
  r.SetCallCount(-2);
  r.SetLastCaller("Kari Nordmann");
  EXPECT_EQ(r.bytes()[0], 0xFE);
  EXPECT_EQ(r.bytes()[3], 0xFF);
  EXPECT_EQ(r.bytes()[4], 13);
  EXPECT_EQ(r.bytes()[5], 'K');
  EXPECT_EQ(r.CallCount(), -2);
  EXPECT_EQ(r.LastCaller(), "Kari Nordmann");
  for (std::size_t i = 40; i < SysInfoRecord::kSize; ++i) EXPECT_EQ(r.bytes()[i], static_cast<std::uint8_t>(i * 3));
}

TEST(SysInfoRecord, LongNameStaysInsideItsField) {
  SysInfoRecord r;
  r.SetLastCaller(std::string(50, 'n'));
  // The length at byte 4 is cut to 35, so the text ends at byte 39.
  EXPECT_EQ(r.bytes()[4], 35);
  EXPECT_EQ(r.bytes()[39], 'n');
  EXPECT_EQ(r.bytes()[40], 0);
}

TEST(BbsConfig, SysopNameAndExtendedLastRead) {
  BbsConfig c;
  c.SetSysopName("Bj\x9Brn");
  c.SetExtendedLastRead(true);
  EXPECT_EQ(c.bytes()[766], 5);
  EXPECT_EQ(c.bytes()[769], 0x9B);
  EXPECT_EQ(c.bytes()[805], 1);
  EXPECT_EQ(c.SysopName(), "Bj\x9Brn");
  // Any value but 0 counts as set, not just the 1 that the setter writes.
  c.bytes()[805] = 0x37;
  EXPECT_TRUE(c.ExtendedLastRead());
  c.SetExtendedLastRead(false);
  EXPECT_FALSE(c.ExtendedLastRead());
}

}  // namespace
}  // namespace orv
