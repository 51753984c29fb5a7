#include "tools/setup/SetupScreen.h"

#include <gtest/gtest.h>

#include "support/Keys.h"
#include "support/ScriptedConsole.h"
#include "support/TempDir.h"
#include "tools/setup/SetupFile.h"

namespace orv::test {
namespace {

Key Letter(char c) { return Key{static_cast<std::uint8_t>(c), ScanCodeOfChar(static_cast<std::uint8_t>(c))}; }

bool Shows(const Frame& f, int row, const std::string& text) { return RowText(f, row).find(text) != std::string::npos; }

class SetupScreen : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(WriteConfigFile(file, DefaultConfigFile()), std::error_code()); }
  SetupScreenOutcome Run() {
    ConfigFile config;
    EXPECT_EQ(ReadConfigFile(file, config).why, "");
    Tui ui(console);
    ui.windows.Reset(0x07);
    return RunSetupScreen(ui, SetupTarget{file, {}}, config, dir / "ORV.HLP");
  }
  TempDir dir;
  std::filesystem::path file = dir / "ORV.CFG";
  ScriptedConsole console;
};

// A colour changed shows at once in the preview's cells: the record screen's
// labels, and the bar of the menu drawn over it.
TEST_F(SetupScreen, ThePreviewShowsTheColourBeingEdited) {
  const auto before = ReadBytes(file);
  console.Then([](const Frame& f) {
    EXPECT_TRUE(Shows(f, 6, " Setup "));
    // The low digit of the attribute is the foreground and the high digit the background: 0x17 is
    // light grey (7) on blue (1).
    EXPECT_EQ(f.at(3, 3).attr, 0x17) << "Name label in main_text";
  });
  console.Press(Letter('c')).Then([](const Frame& f) {
    EXPECT_TRUE(Shows(f, 24, "Main text:")) << RowText(f, 24);
    EXPECT_TRUE(Shows(f, 24, " light grey on blue "));
  });
  console.Press(Ext(scan::kRight)).Then([](const Frame& f) {
    EXPECT_EQ(f.at(3, 3).attr, 0x18);
    EXPECT_TRUE(Shows(f, 24, " dark grey on blue "));
  });
  // Twenty steps lead from Main text to Menu bar, so the number depends on the order of the
  // colours in the list.
  for (int i = 0; i < 20; ++i) console.Press(Ext(scan::kDown));
  console.Then([](const Frame& f) {
    EXPECT_TRUE(Shows(f, 24, "Menu bar:")) << RowText(f, 24);
    EXPECT_TRUE(Shows(f, 6, " Pack "));
    EXPECT_EQ(f.at(9, 28).attr, 0x1E) << "the bar on the menu's second item";
  });
  // PgDn takes the background from 1 to 2 and b sets the blink bit 0x80: 0x1E becomes 0x2E, then
  // 0xAE. The yellow foreground E stays.
  console.Press(Ext(scan::kPgDn)).Press(Letter('b')).Then([](const Frame& f) {
    EXPECT_EQ(f.at(9, 28).attr, 0xAE);
    EXPECT_TRUE(Shows(f, 24, " blink yellow on green "));
  });
  // The first Esc leaves the colours, the second the screen itself, which asks because something
  // changed.
  console.Press(kEscKey).Press(kEscKey).Then([](const Frame& f) {
    EXPECT_TRUE(Shows(f, 10, "Do you want to save the changes?"));
  });
  console.Press(kEnterKey);

  const SetupScreenOutcome outcome = Run();
  EXPECT_TRUE(console.scriptDone());
  ASSERT_TRUE(outcome.saved);
  EXPECT_EQ(outcome.result.written, file);
  // A colour's enum value is its byte offset in the file. Comparing the whole file also catches a
  // change to a byte outside these two.
  auto expected = before;
  expected[static_cast<std::size_t>(Colour::MainText)] = 0x18;
  expected[static_cast<std::size_t>(Colour::MenuBar)] = 0xAE;
  EXPECT_EQ(ReadBytes(file), expected);
}

TEST_F(SetupScreen, NothingChangedNothingAskedNothingWritten) {
  const auto before = ReadBytes(file);
  // Equal bytes alone would not tell an untouched file from one rewritten with the same content;
  // the time does.
  const auto written = std::filesystem::last_write_time(file);
  // A colour changed and changed back is no change.
  console.Press(Letter('c')).Press(Ext(scan::kRight)).Press(Ext(scan::kLeft)).Press(kEnterKey);
  console.Press(kEscKey);
  EXPECT_FALSE(Run().saved);
  EXPECT_TRUE(console.scriptDone());
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_EQ(std::filesystem::last_write_time(file), written);
}

TEST_F(SetupScreen, TextsAndTheLevelInDialogs) {
  console.Press(Letter('q')).Then([](const Frame& f) { EXPECT_TRUE(Shows(f, 9, " Questionnaire file ")); });
  console.Press(kCtrlBackspace).Type("ANSWERS\\Q.ANS").Press(kEnterKey);
  console.Press(Letter('u')).Press(kCtrlBackspace).Type("70000").Press(kEnterKey);  // refused
  console.Press(kBackspaceKey).Press(kEnterKey);                                     // 7000
  console.Press(Letter('f')).Then([](const Frame& f) { EXPECT_TRUE(Shows(f, 4, "A1 \xFA\xFA")); });
  console.Press(Ext(scan::kDown)).Press(kEnterKey).Press(kCtrlBackspace).Type("Co-sysop p\x86 Ski").Press(kEnterKey);
  console.Press(kEscKey).Press(Letter('b')).Press(Ext(scan::kRight)).Press(kEscKey);
  console.Press(kEscKey).Press(kEnterKey);
  ASSERT_TRUE(Run().saved);
  EXPECT_TRUE(console.scriptDone());
  ConfigFile saved;
  ASSERT_EQ(ReadConfigFile(file, saved).why, "");
  const ProgramConfig config = saved.Record();
  EXPECT_EQ(config.QuestionnaireFile(), "ANSWERS\\Q.ANS");
  EXPECT_EQ(config.UpgradeLevel(), 7000);
  EXPECT_EQ(config.FlagDescription(0, 2), "Co-sysop p\x86 Ski");
  EXPECT_EQ(config.Col(Colour::Border), 2);
  EXPECT_FALSE(console.sounds().empty()) << "the level out of range was refused with a beep";
}

}  // namespace
}  // namespace orv::test
