/*
 * Checks the box that ShowNumberedError draws, using a scripted console: the frame shown while it
 * waits for a key, the screen left behind and the first signal sounded.
 */
#include "boardview/NumberedErrorBox.h"

#include <gtest/gtest.h>

#include "support/Keys.h"
#include "support/ScriptedConsole.h"

namespace orv::test {
namespace {

class NumberedErrorBoxTest : public ::testing::Test {
 protected:
  // Must stay declared before ui, which is built on it, because members are constructed in the
  // order they are declared.
  ScriptedConsole console;
  Tui ui{console};
};

TEST_F(NumberedErrorBoxTest, GeometryAndNonFatalReturn) {
  ProgramConfig config;
  config.SetCol(Colour::ErrorText, 0x4F);
  config.SetCol(Colour::ErrorTitle, 0x4E);
  const Frame before = ui.screen.frame();
  console.Then([](const Frame& f) {
    EXPECT_EQ(f.at(7, 11).ch, 0xC9);  // 11 rows from row 7
    EXPECT_EQ(f.at(17, 11).ch, 0xC8);
    EXPECT_NE(RowText(f, 7).find("  ERROR #25  "), std::string::npos);
    EXPECT_NE(RowText(f, 15).find("Please correct..."), std::string::npos);
    EXPECT_NE(RowText(f, 17).find("  Press \x11\xC4\xD9 to return  "), std::string::npos);
  });
  console.Press(Key{'x', 0x2D}).Press(kEscKey);
  ShowNumberedError(ui, config, ErrorNumber::FileSizesDiffer, ErrorText(ErrorNumber::FileSizesDiffer));
  // The whole screen is compared cell by cell, so the box must put back what it covered.
  EXPECT_EQ(ui.screen.frame().cells, before.cells);
  EXPECT_EQ(console.sounds().front(), Signal::Error);
}

}  // namespace
}  // namespace orv::test
