#include "platform/Presenter.h"

#include <gtest/gtest.h>

#include "platform/AnsiAttr.h"
#include "platform/KeptFrame.h"

namespace orv {
namespace {

Frame Filled(std::uint8_t ch, std::uint8_t attr) {
  Frame f;
  for (Cell& c : f.cells) c = {ch, attr};
  return f;
}

TEST(Presenter, WritesOnlyTheChangedCellsThenTheCursor) {
  Presenter p(false);
  Frame f = Filled(' ', 0x07);
  // Paints the whole frame, so that the next output holds only differences.
  p.Render(f, {});
  f.at(3, 10) = {'x', 0x07};
  f.at(3, 11) = {'y', 0x1E};
  f.cursorVisible = true;
  f.cursorRow = 5;
  f.cursorCol = 6;
  // The x needs no colour change since 0x07 is still set, and the y follows without a move. The
  // cursor's place, shape and visibility come last, because writing cells moves it.
  EXPECT_EQ(p.Render(f, {}), "\x1b[3;10Hx\x1b[93;44my\x1b[5;6H\x1b[4 q\x1b[?25h");
  EXPECT_EQ(p.Render(f, {}), "");
  f.cursorShape = CursorShape::Block;
  EXPECT_EQ(p.Render(f, {}), "\x1b[2 q");
}

// A menu bar moving over unchanged text: the cells whose colour alone
// changed are written again, in their new colour.
TEST(Presenter, RewritesCellsWhoseColourAloneChanged) {
  Presenter p(false);
  Frame f = Filled(' ', 0x07);
  const std::string item = "File";
  for (std::size_t i = 0; i < item.size(); ++i) f.at(4, 10 + static_cast<int>(i)) = {static_cast<std::uint8_t>(item[i]), 0x07};
  p.Render(f, {});
  for (int col = 10; col < 14; ++col) f.at(4, col).attr = 0x70;
  const std::string barOn = p.Render(f, {});
  // The text must follow the colour change directly, so the four cells have to be written as one
  // run with a single change.
  EXPECT_NE(barOn.find(SgrChange(0x07, 0x70, false) + item), std::string::npos) << barOn;
  for (int col = 10; col < 14; ++col) f.at(4, col).attr = 0x07;
  const std::string barOff = p.Render(f, {});
  EXPECT_NE(barOff.find(SgrChange(0x70, 0x07, false) + item), std::string::npos) << barOff;
}

TEST(Presenter, MapsDosColoursToAnsi) {
  const struct {
    // No value means that the terminal's present colours are unknown, so the sequence has to begin
    // with a reset.
    std::optional<std::uint8_t> from;
    std::uint8_t to;
    const char* sgr;
  } cases[] = {
      {std::nullopt, 0x07, "\x1b[0;37;40m"},  // light grey on black
      {0x07, 0x17, "\x1b[44m"},               // DOS 1 blue
      {0x07, 0x04, "\x1b[31m"},               // DOS 4 red
      {0x07, 0x36, "\x1b[33;46m"},            // brown on cyan
      {0x07, 0x0E, "\x1b[93m"},               // yellow: bright
      {0x07, 0x8F, "\x1b[97;5m"},             // blinking white
      {0x8F, 0x0F, "\x1b[0;97;40m"},          // blink off needs a reset
      {0x07, 0x07, ""},
  };
  // DOS and ANSI number the colours with red and blue swapped: in 0x36 the background 3 becomes 6
  // (46) and the foreground 6 becomes 3 (33).
  for (const auto& c : cases) EXPECT_EQ(SgrChange(c.from, c.to, false), c.sgr) << int(c.to);
}

TEST(Presenter, MapsAttributesToMonochromeRenditions) {
  const struct {
    std::uint8_t attr;
    const char* sgr;
  } cases[] = {{0x07, "\x1b[0m"}, {0x0F, "\x1b[0;1m"}, {0x70, "\x1b[0;7m"}, {0x01, "\x1b[0;4m"},
               {0x00, "\x1b[0;8m"}, {0x87, "\x1b[0;5m"}, {0x1F, "\x1b[0;7;1m"}};
  // Without colours, 0x1F on its blue background turns into reverse video, and its bright
  // foreground adds bold.
  for (const auto& c : cases) EXPECT_EQ(SgrChange(std::nullopt, c.attr, true), c.sgr) << int(c.attr);
  EXPECT_EQ(SgrChange(0x07, 0x02, true), "");  // both plain text
}

TEST(Presenter, WritesTheBottomRightCellWithoutWrapping) {
  Presenter p(false);
  Frame f = Filled(' ', 0x07);
  // This paint leaves the cursor in row 25, so the next output can reach column 79 with a carriage
  // return and 78 steps right.
  p.Render(f, {});
  f.at(25, 80) = {0xD9, 0x07};
  f.at(25, 79) = {0xC4, 0x07};
  // The cursor is not assumed to move past the last column: its column is
  // unknown, so the move starts from the row's first column.
  EXPECT_EQ(p.Render(f, {}), "\r\x1b[78C\xE2\x94\x80\xE2\x94\x98");
  f.at(25, 80) = {'a', 0x07};
  f.at(1, 1) = {'b', 0x07};
  EXPECT_EQ(p.Render(f, {}), "\x1b[Hb\x1b[25;80Ha");
}

TEST(Presenter, OneCellCostsFarLessThanARepaint) {
  Presenter p(false);
  Frame f = Filled(0xB0, 0x17);
  const std::string full = p.Render(f, {});
  // There are 25 x 80 = 2000 cells, and the shade glyph takes three bytes in UTF-8.
  EXPECT_GT(full.size(), 2000u * 3);
  f.at(12, 40).ch = 0xDB;
  const std::uint64_t before = p.BytesProduced();
  const std::string one = p.Render(f, {});
  EXPECT_EQ(one, "\x1b[12;40H\xE2\x96\x88");
  EXPECT_EQ(p.BytesProduced() - before, one.size());
  p.SetFullRepaint(true);
  const std::string repaint = p.Render(f, {});
  EXPECT_GT(repaint.size(), 2000u * 3);
  // Full repaint stays on until changed: an unchanged frame gives the same bytes again instead of
  // none.
  EXPECT_EQ(p.Render(f, {}), repaint);
}

TEST(Presenter, CentresTheScreenInALargerTerminalWithTheBorderColour) {
  // Half of the 5 spare rows, rounded down, is 2, so the screen starts in row 3; half of the 20
  // spare columns puts it at column 11.
  EXPECT_EQ(PlaceScreen({30, 100}).row, 3);
  EXPECT_EQ(PlaceScreen({30, 100}).col, 11);
  Presenter p(false);
  Frame f = Filled('z', 0x07);
  f.border = 1;
  const std::string out = p.Render(f, {30, 100});
  // Searching backwards from position 0 can match only at the start, so this checks how the output
  // begins.
  EXPECT_EQ(out.rfind("\x1b[0;44m\x1b[H", 0), 0u);                 // margin in blue
  EXPECT_NE(out.find("\x1b[3;11H\x1b[0;37;40mz"), std::string::npos);  // screen at row 3, column 11
  f.border = 2;
  EXPECT_GT(p.Render(f, {30, 100}).size(), 2000u);                // a new border repaints everything
}

TEST(Presenter, AsksForALargerTerminalUntilResized) {
  Presenter p(false);
  const Frame f = Filled('z', 0x07);
  const std::string notice = p.Render(f, {24, 60});
  EXPECT_NE(notice.find("Orvane needs a terminal of at least 80x25; this one is"), std::string::npos);
  // Sizes are passed as rows and columns but shown to the user as columns by rows.
  EXPECT_NE(notice.find("60x24."), std::string::npos);
  EXPECT_EQ(p.Render(f, {24, 60}), "");
  // The notice has overwritten the screen, so the first frame that fits is painted in full.
  EXPECT_GT(p.Render(f, {25, 80}).size(), 2000u);
  EXPECT_NE(p.Render(f, {20, 30}).find("Please"), std::string::npos);  // wrapped at 30 columns
}

TEST(Presenter, KeepsAFrameAsPlainLines) {
  Frame f = Filled(' ', 0x07);
  f.at(1, 1) = {'H', 0x0F};
  f.at(1, 2) = {'i', 0x0F};
  f.at(3, 1) = {' ', 0x10};
  // Blanks at the end of a line and empty rows at the end of the frame are left out, while the
  // empty second row keeps its line. The space in row 3 stays because its blue background is
  // visible. Each line ends with a reset.
  EXPECT_EQ(KeptFrameText(f, false), "\x1b[0;97;40mHi\x1b[0m\r\n\x1b[0m\r\n\x1b[0;30;44m \x1b[0m\r\n");
}

// Text in light grey on black is the terminal's own colours; the empty rows
// above a visible cursor are kept, so that the cursor stands on its row.
TEST(Presenter, KeepsTheTerminalsOwnColoursAndTheCursorsRow) {
  Frame f = Filled(' ', 0x07);
  f.at(2, 1) = {'H', 0x07};
  f.at(2, 2) = {'i', 0x07};
  f.at(2, 3) = {'!', 0x0F};
  f.cursorRow = 5;
  f.cursorVisible = true;
  EXPECT_EQ(KeptFrameText(f, false), "\x1b[0m\r\n\x1b[0mHi\x1b[0;97;40m!\x1b[0m\r\n\x1b[0m\r\n\x1b[0m\r\n");
  f.cursorVisible = false;
  EXPECT_EQ(KeptFrameText(f, false), "\x1b[0m\r\n\x1b[0mHi\x1b[0;97;40m!\x1b[0m\r\n");
}

}  // namespace
}  // namespace orv
