/*
 * Drives the whole program through a scripted console to check the window that Alt-F1 opens on
 * SYSINFO.BBS. A test writes a board, then queues key presses and, through Then, checks on the
 * frame; they are played when RunToExit runs the program. What was saved is read back from the
 * board's file afterwards. Each run gets its own board and console, so no edit carries over to the
 * next case.
 */
#include <gtest/gtest.h>

#include <limits>

#include "support/Keys.h"
#include "support/RunProgram.h"
#include "support/WindowScripts.h"

namespace orv::test {
namespace {

const Key kAltF1 = Ext(scan::kAltF1);

// SYSINFO.BBS with the board's own bytes behind the last caller.
struct Board : TestBoard {
  // Gives each byte from 40 on a value tied to its position, such as 280 mod 256 = 24 at byte 40,
  // so a save that cleared or moved them would show. The fill must come before Write, which puts
  // the record on disk.
  explicit Board(std::int32_t calls = 1234) {
    sysInfo.SetCallCount(calls);
    for (std::size_t i = 40; i < SysInfoRecord::kSize; ++i) sysInfo.bytes()[i] = static_cast<std::uint8_t>(i * 7);
    Write();
  }
};

// A wrong file size is reported with EXPECT because a gtest ASSERT cannot stand in a function that
// returns a value. The copy is bounded by the smaller size, so a short or long file stays within
// both buffers.
SysInfoRecord StoredSysInfo(const TestBoard& board) {
  const auto bytes = board.Bytes("SYSINFO.BBS");
  SysInfoRecord r;
  EXPECT_EQ(bytes.size(), SysInfoRecord::kSize);
  std::copy_n(bytes.begin(), std::min(bytes.size(), SysInfoRecord::kSize), r.bytes().begin());
  return r;
}

// The strings are captured by copy because the check runs later, inside RunToExit, when
// temporaries passed here are gone. Both labels are 23 characters long, so "1234" compares 27
// cells from column 11 and leaves the filler after it unchecked.
void ExpectWindowShows(ScriptedConsole& console, const std::string& calls, const std::string& caller) {
  console.Then([=](const Frame& f) {
    EXPECT_EQ(TextAt(f, 10, 11, static_cast<int>(23 + calls.size())), "Calls made to system : " + calls);
    EXPECT_EQ(TextAt(f, 12, 11, static_cast<int>(23 + caller.size())), "Last user online     : " + caller);
  });
}

TEST(SystemInfo, Layout) {
  Board board;
  ScriptedConsole console;
  console.Press(kAltF1);
  console.Then([](const Frame& f) {
    EXPECT_EQ(f.at(8, 8).ch, 0xC9);
    EXPECT_EQ(f.at(14, 71).ch, 0xBC);
    EXPECT_EQ(f.at(8, 8).attr, 0x3B);
    EXPECT_EQ(TextAt(f, 8, 28, 24), "  Calls made to system  ");
    EXPECT_EQ(f.at(8, 28).attr, 0x3E);
    EXPECT_EQ(TextAt(f, 14, 30, 21), "  Press F1 for help  ");
    // 28 cells are 23 of label, 4 digits and 1 fill character for the free fifth place of the
    // counter.
    EXPECT_EQ(TextAt(f, 10, 11, 28), "Calls made to system : 1234\xB0");
    EXPECT_EQ(TextAt(f, 12, 11, 35), "Last user online     : Ola Nordmann");
    EXPECT_EQ(f.at(10, 11).attr, 0x3F);
    // The literal is split because a 2 straight after \xB3 would be taken as part of the hex
    // escape.
    EXPECT_EQ(TextAt(f, 25, 1, 9), "1      \xB3" "2");
    EXPECT_TRUE(f.cursorVisible);
    EXPECT_EQ(f.cursorRow, 10);
    EXPECT_EQ(f.cursorCol, 34);
  });
  console.Press(kEscKey).Press(kEscKey);
  RunToExit(board, console);
}

// Enter and Down go from the last field back to the first. Home and End leave the cursor on its
// field and, as the column check shows, on the field's first position.
TEST(SystemInfo, FieldOrder) {
  const struct {
    std::vector<Key> keys;
    int row;
  } cases[] = {
      {{}, 10},
      {{Ext(scan::kUp)}, 10},  // the first field does not wrap upwards
      {{kEnterKey}, 12},
      {{kEnterKey, kEnterKey}, 10},
      {{Ext(scan::kDown), Ext(scan::kDown)}, 10},
      {{Ext(scan::kDown), Ext(scan::kUp)}, 10},
      {{Ext(scan::kDown), Ext(scan::kHome)}, 12},
      {{Ext(scan::kEnd)}, 10},
  };
  for (const auto& c : cases) {
    Board board;
    ScriptedConsole console;
    console.Press(kAltF1);
    for (const Key& k : c.keys) console.Press(k);
    console.Then([&](const Frame& f) {
      EXPECT_EQ(f.cursorRow, c.row) << c.keys.size();
      EXPECT_EQ(f.cursorCol, 34);
    });
    console.Press(kEscKey).Press(kEscKey);
    RunToExit(board, console);
  }
}

TEST(SystemInfo, SavingWritesRecordZeroAndKeepsTheBoardsBytes) {
  Board board;
  const auto before = board.Bytes("SYSINFO.BBS");
  ScriptedConsole console;
  console.Press(kAltF1).Press(kCtrlBackspace).Type("-1").Press(kEnterKey);
  // Esc with a changed field brings up the save question, and Enter accepts it.
  console.Press(kCtrlBackspace).Type("Kari Hansen").Press(kEscKey).Press(kEnterKey);
  // The record in memory is the saved one.
  console.Press(kAltF1);
  ExpectWindowShows(console, "-1", "Kari Hansen");
  console.Press(kEscKey).Press(kEscKey);
  RunToExit(board, console);

  const SysInfoRecord stored = StoredSysInfo(board);
  EXPECT_EQ(stored.CallCount(), -1);
  EXPECT_EQ(stored.LastCaller(), "Kari Hansen");
  const auto after = board.Bytes("SYSINFO.BBS");
  // This has to stop the test on a mismatch, since the comparison below reads as many bytes from
  // the old copy as the new one holds.
  ASSERT_EQ(after.size(), before.size());
  EXPECT_TRUE(std::equal(after.begin() + 40, after.end(), before.begin() + 40));
  // -1 is four 0xFF bytes in two's complement, so the first and fourth byte show that the counter
  // is stored in its full width.
  EXPECT_EQ(after[0], 0xFF);
  EXPECT_EQ(after[3], 0xFF);
}

// The stored counter decides the room for typing: 1234 and -9999 give five characters, 1234567
// gives eleven. So "-12345678901" loses its twelfth character and is read as -1234567890, which
// still fits 32 bits. Text that is empty, malformed or out of range becomes 0.
TEST(SystemInfo, CallCounterTexts) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const struct {
    std::int32_t stored;
    const char* typed;
    std::int32_t expected;
  } cases[] = {
      {1234, "123456", 12345},               // five characters
      {1234, "-1", -1},
      {1234, "", 0},
      {1234, "1-2", 0},
      {-9999, "99999", 99999},               // more than 16 bits
      {1234567, "-2147483648", kMin},        // a longer counter gets eleven characters
      {1234567, "99999999999", 0},           // out of range
      {1234567, "-12345678901", -1234567890},  // eleven characters kept
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Board board(c.stored);
    ScriptedConsole console;
    console.Press(kAltF1);
    ExpectWindowShows(console, std::to_string(c.stored), "Ola Nordmann");
    // Each case has to change the text, because the Enter after Esc is meant for the save
    // question.
    console.Press(kCtrlBackspace).Type(c.typed).Press(kEscKey).Press(kEnterKey).Press(kEscKey);
    RunToExit(board, console);
    EXPECT_EQ(StoredSysInfo(board).CallCount(), c.expected);
  }
}

TEST(SystemInfo, LeavingWithoutSavingWritesNothing) {
  const struct {
    const char* what;
    std::vector<Key> keys;
  } cases[] = {
      {"no change", {kEnterKey, kEnterKey, kEscKey}},
      {"changed back", {Key{'7', 8}, Ext(scan::kLeft), Ext(scan::kDel), kEscKey}},
      {"answered No", {kEnterKey, kCtrlBackspace, kEscKey, Key{'n', 0x31}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Board board;
    const auto before = board.Bytes("SYSINFO.BBS");
    // Comparing bytes alone would miss a file rewritten with the same content, so the modification
    // time is compared too.
    const auto time = test::MakeOld(board.file("SYSINFO.BBS"));
    ScriptedConsole console;
    console.Press(kAltF1);
    for (const Key& k : c.keys) console.Press(k);
    // Opening the window again shows that the refused edit did not stay in the record in memory
    // either.
    console.Press(kAltF1);
    ExpectWindowShows(console, "1234", "Ola Nordmann");
    console.Press(kEscKey).Press(kEscKey);
    RunToExit(board, console);
    EXPECT_EQ(board.Bytes("SYSINFO.BBS"), before);
    EXPECT_EQ(std::filesystem::last_write_time(board.file("SYSINFO.BBS")), time);
  }
}

TEST(SystemInfo, HelpKeepsTheEdit) {
  Board board;
  ScriptedConsole console;
  console.Press(kAltF1).Press(kEnterKey).Press(kCtrlBackspace).Type("Per").Press(Ext(scan::kF1));
  // The rest of the script goes into the callback, so it is queued behind the keys that deal with
  // the help.
  ContinueAfterHelp(console, [](ScriptedConsole& c) {
    c.Then([](const Frame& f) {
      EXPECT_EQ(TextAt(f, 12, 11, 27), "Last user online     : Per\xB0");
      EXPECT_EQ(f.cursorRow, 12);
    });
    c.Press(kEscKey).Press(kEnterKey).Press(kEscKey);
  });
  RunToExit(board, console);
  EXPECT_EQ(StoredSysInfo(board).LastCaller(), "Per");
}

}  // namespace
}  // namespace orv::test
