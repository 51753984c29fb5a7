// F1 in the windows that wait for Enter or Esc (the top-10 lists, both
// windows of the statistics, the program information): their help page is
// shown, Esc leaves it, and the window is as it was and still waits.
#include <gtest/gtest.h>

#include <vector>

#include "support/Keys.h"
#include "support/ProgramHelp.h"
#include "support/RunProgram.h"
#include "support/Screens.h"

namespace orv::test {
namespace {

struct Row {
  const char* name;
  std::vector<Key> open;   // from the viewer to the window
  const char* page;        // the help page's first line
  std::vector<Key> leave;  // from the window to the end of the program
};

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"TopTenList", {Ext(scan::kF10), Key{'c', scan::OfChar('c')}}, "Top-10 lists (F10)", {kEnterKey, kEscKey, kEscKey}},
      {"StatisticsTotals", {Ext(scan::kF6)}, "User statistics (F6)", {kEscKey, kEscKey}},
      {"StatisticsLevels", {Ext(scan::kF6), kEnterKey}, "User statistics (F6)", {kEnterKey, kEscKey}},
      // After the window the program information's page follows, as always.
      {"ProgramInformation", {kEnterKey}, "Program information", {kEnterKey, kEscKey, kEscKey}},
  };
  return rows;
}

class F1InAWindowThatWaits : public ::testing::TestWithParam<std::size_t> {};

TEST_P(F1InAWindowThatWaits, ShowsItsHelpAndTheWindowWaitsOn) {
  const Row& row = Rows()[GetParam()];
  TestBoard board;
  board.Write();
  WriteProgramHelp(board);
  ScriptedConsole console;
  for (const Key& key : row.open) console.Press(key);
  Frame window;
  console.Then([&](const Frame& f) { window = f; });
  console.Press(Ext(scan::kF1)).Then([&](const Frame& f) {
    EXPECT_NE(ScreenText(f).find(row.page), std::string::npos) << ScreenText(f);
  });
  console.Press(kEscKey).Then([&](const Frame& f) { EXPECT_EQ(f.cells, window.cells) << ScreenText(f); });
  for (const Key& key : row.leave) console.Press(key);
  RunToExit(board, console);
}

INSTANTIATE_TEST_SUITE_P(Windows, F1InAWindowThatWaits, ::testing::Range<std::size_t>(0, Rows().size()),
                         [](const auto& param) { return std::string(Rows()[param.param].name); });

}  // namespace
}  // namespace orv::test
