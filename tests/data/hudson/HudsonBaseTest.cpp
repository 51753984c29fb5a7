/*
 * Checks the record encoders and the counter arithmetic of the Hudson base in memory, without
 * touching a file. Each encoded record is copied by Bytes and then read with U16 and Text at
 * literal offsets, so the expected layout does not depend on the code under test. The counter
 * tests write straight into the bytes of a MessageInfo, then ask RoomFor and CountNewMessage what
 * they make of them.
 */
#include <gtest/gtest.h>

#include "data/hudson/HudsonBase.h"
#include "data/hudson/MessageBaseFiles.h"

namespace orv::test {
namespace {

// The copy outlives the encoder's temporary result, and in the counting test it is a snapshot that
// later changes do not reach.
std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> record) { return {record.begin(), record.end()}; }

TEST(HudsonBase, HeaderFieldsAtTheirOffsets) {
  // Both numbers have two different bytes, so a swapped byte order shows: 0x1234 must be stored as
  // 0x34, 0x12. Board 200 needs the full unsigned range of its byte.
  const hudson::MessageHeader header{0x1234, 0xBEEF, 3, 200, "09:05", "12-20-26", "Ola Nordmann", "Sysop Sam",
                                     "Your 'record' at this BBS..."};
  const auto h = Bytes(hudson::EncodeHeader(header));
  ASSERT_EQ(h.size(), 187u);
  const struct {
    std::size_t at;
    unsigned value;
  } words[] = {{0, 0x1234}, {2, 0}, {4, 0}, {6, 0}, {8, 0xBEEF}, {10, 3}, {12, 0}, {14, 0}, {16, 0}, {18, 0}, {22, 0}};
  for (const auto& w : words) EXPECT_EQ(U16(h, w.at), w.value) << "offset " << w.at;
  EXPECT_EQ(h[20], 0);     // destination zone
  EXPECT_EQ(h[21], 0);     // origin zone
  EXPECT_EQ(h[24], 0x48);  // private, local
  EXPECT_EQ(h[25], 0);     // net attributes
  EXPECT_EQ(h[26], 200);   // board
  const struct {
    std::size_t at, size;
    std::string text;
  } texts[] = {{27, 6, "09:05"},
               {33, 9, "12-20-26"},
               {42, 36, "Ola Nordmann"},
               {78, 36, "Sysop Sam"},
               {114, 73, "Your 'record' at this BBS..."}};
  for (const auto& t : texts) {
    EXPECT_EQ(Text(h, t.at), t.text) << "offset " << t.at;
    // The size includes the length byte. "Ola Nordmann" at 42 ends at byte 54, so 55 to 77 must be
    // zero; "09:05" fills its 6 bytes and leaves nothing to check.
    for (std::size_t i = t.at + 1 + t.text.size(); i < t.at + t.size; ++i) EXPECT_EQ(h[i], 0) << "byte " << i;
  }
}

TEST(HudsonBase, HeaderTextsAreCutToTheirMaximum) {
  hudson::MessageHeader header;
  // Uncut, 40 characters behind the length byte at 42 would run to byte 82, over the text that
  // starts at 78.
  header.to = std::string(40, 'T');
  header.subject = std::string(80, 'S');
  const auto h = Bytes(hudson::EncodeHeader(header));
  EXPECT_EQ(Text(h, 42), std::string(35, 'T'));
  EXPECT_EQ(Text(h, 114), std::string(72, 'S'));
  EXPECT_EQ(h[78], 0);  // the next text's length stays its own
}

TEST(HudsonBase, IndexAndToIndexRecords) {
  EXPECT_EQ(Bytes(hudson::EncodeIndex(0x0102, 7)), (std::vector<std::uint8_t>{0x02, 0x01, 7}));
  const auto to = Bytes(hudson::EncodeToIndex("Kari Hansen"));
  ASSERT_EQ(to.size(), 36u);
  EXPECT_EQ(Text(to, 0), "Kari Hansen");
  // The length byte and 11 characters take 12 of the 36 bytes.
  EXPECT_EQ(std::count(to.begin() + 12, to.end(), 0), 24);
}

TEST(HudsonBase, TextCutIntoBlocksOf255WithZerosBehind) {
  const struct {
    std::size_t length;
    std::vector<int> blockLengths;
  } cases[] = {{0, {}}, {1, {1}}, {255, {255}}, {256, {255, 1}}, {510, {255, 255}}, {511, {255, 255, 1}}};
  for (const auto& c : cases) {
    std::vector<std::uint8_t> text(c.length);
    // The values run from 1 to 251, so no text byte looks like the zero padding, and a block that
    // starts at the wrong byte breaks the sequence.
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<std::uint8_t>(i % 251 + 1);
    const auto blocks = hudson::EncodeTextBlocks(text);
    ASSERT_EQ(blocks.size(), c.blockLengths.size()) << c.length;
    std::vector<std::uint8_t> joined;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      const auto length = static_cast<std::size_t>(c.blockLengths[b]);
      EXPECT_EQ(blocks[b][0], length);
      joined.insert(joined.end(), blocks[b].begin() + 1, blocks[b].begin() + 1 + static_cast<std::ptrdiff_t>(length));
      EXPECT_TRUE(std::all_of(blocks[b].begin() + 1 + static_cast<std::ptrdiff_t>(length), blocks[b].end(),
                              [](std::uint8_t x) { return x == 0; }));
    }
    EXPECT_EQ(joined, text) << c.length;
  }
}

TEST(HudsonBase, CountingAMessageRaisesTheHighestTheTotalAndTheBoardOnly) {
  hudson::MessageInfo info;
  for (std::size_t i = 0; i < info.bytes().size(); ++i) info.bytes()[i] = static_cast<std::uint8_t>(i * 13 + 5);
  const auto before = Bytes(info.bytes());
  const std::uint16_t number = info.CountNewMessage(200);
  const auto after = Bytes(info.bytes());
  EXPECT_EQ(number, U16(before, 2) + 1);
  EXPECT_EQ(U16(after, 2), U16(before, 2) + 1);
  EXPECT_EQ(U16(after, 4), U16(before, 4) + 1);
  // Board n counts at 6 + 2 * (n - 1), which is 404 for board 200, the last two bytes of the
  // record.
  EXPECT_EQ(U16(after, 404), U16(before, 404) + 1);  // board 200
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i < 2 || (i > 5 && i < 404)) {
      EXPECT_EQ(after[i], before[i]) << "byte " << i;
    }
  }
}

TEST(HudsonBase, NoRoomWhenACounterWouldPassItsSixteenBits) {
  const struct {
    std::size_t at;
    int board;
  } full[] = {{2, 1}, {4, 1}, {6, 1}, {404, 200}};
  for (const auto& f : full) {
    hudson::MessageInfo info;
    EXPECT_TRUE(info.RoomFor(f.board));
    info.bytes()[f.at] = info.bytes()[f.at + 1] = 0xFF;
    EXPECT_FALSE(info.RoomFor(f.board)) << "offset " << f.at;
  }
  // 65535 marks a deleted message: 65534 is the last number given.
  hudson::MessageInfo info;
  info.bytes()[2] = 0xFD, info.bytes()[3] = 0xFF;
  ASSERT_TRUE(info.RoomFor(1));
  EXPECT_EQ(info.CountNewMessage(1), 65534);
  EXPECT_FALSE(info.RoomFor(1));
  // The last block, first + count - 1, must fit in 16 bits: 65535 + 1 - 1 does, 65535 + 2 - 1 =
  // 65536 does not, and 0 + 65536 - 1 just does.
  EXPECT_TRUE(hudson::BlocksAddressable(65535, 1));
  EXPECT_FALSE(hudson::BlocksAddressable(65535, 2));
  EXPECT_TRUE(hudson::BlocksAddressable(0, 65536));
}

}  // namespace
}  // namespace orv::test
