/*
 * Counts the frames that reach the console, on a clock the tests move by hand. Tui is given a
 * function that returns now, so time passes only where a test adds to it and the speed of the
 * machine has no influence.
 */
#include "tui/FrameThrottle.h"

#include <gtest/gtest.h>

#include "support/ScriptedConsole.h"
#include "tui/ProgressBar.h"

namespace orv::test {
namespace {

using namespace std::chrono_literals;

class FrameThrottleTest : public ::testing::Test {
 protected:
  std::chrono::steady_clock::time_point now{};
  ScriptedConsole console;
  Tui ui{console, [this] { return now; }};
};

TEST_F(FrameThrottleTest, ALongPassShowsAboutThirtyFramesASecond) {
  // 32 768 records in ten seconds, the screen changed for each.
  constexpr long kRecords = 32768;
  // Whole nanoseconds: 10 s / 32768 gives 305175 ns, so the pass ends just short of ten seconds.
  constexpr auto kStep = std::chrono::nanoseconds(10s) / kRecords;
  for (long record = 1; record <= kRecords; ++record) {
    ui.screen.WriteAt(1, 1, std::to_string(record), 0x07);
    ui.keyboard.PresentThrottled();
    now += kStep;
  }
  EXPECT_GE(console.presents(), 290);
  // At 33 ms a frame ten seconds hold 303 frames, and the one shown at the start makes 304.
  EXPECT_LE(console.presents(), 10 * 1000 / 33 + 1);
}

TEST_F(FrameThrottleTest, AProgressBarOffersAFrameOnlyWhenItGrows) {
  constexpr long kRecords = 32768;
  constexpr auto kStep = std::chrono::nanoseconds(10s) / kRecords;
  ProgressBar bar(ui, 12, 29, kRecords, 21, 0x07);
  for (long record = 1; record <= kRecords; ++record) {
    bar.Show(record);
    now += kStep;
  }
  EXPECT_EQ(console.presents(), 1 + 21);  // the empty bar, then a cell every half second
}

TEST_F(FrameThrottleTest, TheKeyWaitShowsTheFrameAtOnce) {
  ui.keyboard.PresentThrottled();
  EXPECT_EQ(console.presents(), 1);
  now += 20ms;
  ui.screen.WriteAt(1, 1, "latest", 0x07);
  ui.keyboard.PresentThrottled();
  EXPECT_EQ(console.presents(), 1);  // within the frame interval
  console.Then([](const Frame& f) { EXPECT_EQ(RowText(f, 1).substr(0, 6), "latest"); }).Press(Key{'x', 0x2D});
  ui.keyboard.ReadKeyCodes();
  EXPECT_EQ(console.presents(), 2);
  // Counted from the key wait's frame this is 1 ms too early. Counted from the first frame, 20 ms
  // before, it would be late enough and show a third.
  now += FrameThrottle::kFrameInterval - 1ms;
  ui.keyboard.PresentThrottled();
  EXPECT_EQ(console.presents(), 2);  // the key wait's frame counts
  now += 1ms;
  ui.keyboard.PresentThrottled();
  EXPECT_EQ(console.presents(), 3);
}

}  // namespace
}  // namespace orv::test
