/*
 * Checks how the settings are put together: defaults first, then the lines of ORV.INI, then the
 * environment variables, where a later valid value replaces an earlier one. A value that is not
 * understood leaves the setting as it was and is added to a list with the place it came from.
 * IgnoredSettingsMessage turns that list into the text for the user. The tests write an ORV.INI
 * into a temporary directory, and some call ApplySettingLine directly to try a single line.
 */
#include "data/Settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

#include "support/TempDir.h"

namespace orv::test {
namespace {

void WriteIni(const TempDir& dir, const std::string& text) { std::ofstream(dir / "ORV.INI", std::ios::binary) << text; }

// Sets an environment variable for the test's duration.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) { setenv(name, value, 1); }
  // Not copied, because the destructor of a copy would remove the variable while the first object
  // still needs it.
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;
  // Removes the variable rather than putting back an earlier value.
  ~EnvVar() { unsetenv(name_); }

 private:
  // Keeps the pointer and not the text, so the name must outlive the object; the tests pass string
  // literals.
  const char* name_;
};

TEST(Settings, LinesNotUsedAreNamedWithFileAndLine) {
  TempDir dir;
  WriteIni(dir,
           "# the board's settings\n"
           "sound = off\n"
           "esc_delay_ms = fast\n"
           "\n"
           "colour = blue\r\n"
           "new_user_password = far too long a secret\n"
           "esc_delay_ms = 25\n"
           "read_only = on\n"
           "just some words\n"
           "list_encoding = latin-1\n"
           "list_encoding = utf-8\n");
  std::vector<IgnoredSetting> ignored;
  const Settings s = ReadSettings(dir.path(), ignored);
  EXPECT_FALSE(s.sound);
  EXPECT_EQ(s.escDelayMs, 25);
  // The refused password leaves the default, which is empty.
  EXPECT_EQ(s.newUserPassword, "");
  EXPECT_TRUE(s.readOnly);
  EXPECT_EQ(s.listEncoding, ListEncoding::Utf8);
  const std::string file = (dir / "ORV.INI").string();
  const std::vector<IgnoredSetting> expected = {
      {file + " line 3", "esc_delay_ms = fast"},
      {file + " line 5", "colour = blue"},
      {file + " line 6", "new_user_password = (not shown)"},  // a password is never echoed
      {file + " line 9", "just some words"},
      {file + " line 10", "list_encoding = latin-1"},
  };
  EXPECT_EQ(ignored, expected);
  EXPECT_EQ(IgnoredSettingsMessage(ignored),
            "orv: settings not understood or out of range, ignored:\n"
            "  " + file + " line 3: esc_delay_ms = fast\n"
            "  " + file + " line 5: colour = blue\n"
            "  " + file + " line 6: new_user_password = (not shown)\n"
            "  " + file + " line 9: just some words\n"
            "  " + file + " line 10: list_encoding = latin-1\n");
}

TEST(Settings, AllUsedGivesNoMessage) {
  TempDir dir;
  // A semicolon starts a comment too, as # does.
  WriteIni(dir, "sound = on\n; a comment\nesc_delay_ms = 100\nnew_user_password = Welcome\n");
  std::vector<IgnoredSetting> ignored;
  EXPECT_EQ(ReadSettings(dir.path(), ignored).newUserPassword, "Welcome");
  EXPECT_TRUE(ignored.empty());
  EXPECT_EQ(IgnoredSettingsMessage(ignored), "");
  // A missing file is normal and is not reported, unlike one that is there but cannot be read.
  TempDir none;  // no ORV.INI at all
  ReadSettings(none.path(), ignored);
  EXPECT_TRUE(ignored.empty());
}

TEST(Settings, BadOverridesAreNamed) {
  TempDir dir;
  WriteIni(dir, "esc_delay_ms = 60\n");
  const EnvVar delay("ORV_ESC_DELAY", "soon"), sound("ORV_SOUND", "loud");
  std::vector<IgnoredSetting> ignored;
  const Settings s = ReadSettings(dir.path(), ignored);
  // The refused override falls back to the 60 from the file, and sound, which the file does not
  // set, to its default of on.
  EXPECT_EQ(s.escDelayMs, 60);
  EXPECT_TRUE(s.sound);
  // The list follows the order in which ReadSettings looks at the variables, not the order in
  // which they were set here.
  EXPECT_EQ(ignored, (std::vector<IgnoredSetting>{{"ORV_SOUND", "loud"}, {"ORV_ESC_DELAY", "soon"}}));
}

// The mouse is off unless the file or ORV_MOUSE turns it on; the variable
// wins over the file.
TEST(Settings, MouseIsOffUnlessAsked) {
  TempDir dir;
  std::vector<IgnoredSetting> ignored;
  EXPECT_FALSE(ReadSettings(dir.path(), ignored).mouse);
  WriteIni(dir, "mouse = on\n");
  EXPECT_TRUE(ReadSettings(dir.path(), ignored).mouse);
  {
    // Lives only to the end of this block, so the variable is gone again before the file is
    // rewritten below.
    const EnvVar off("ORV_MOUSE", "0");
    EXPECT_FALSE(ReadSettings(dir.path(), ignored).mouse);
  }
  WriteIni(dir, "mouse = off\n");
  const EnvVar on("ORV_MOUSE", "1");
  EXPECT_TRUE(ReadSettings(dir.path(), ignored).mouse);
  EXPECT_TRUE(ignored.empty());
}

TEST(Settings, AnUnreadableFileIsNamedWithTheReason) {
  TempDir dir;
  // A directory in the place of the file makes the read fail even for a user whom file permissions
  // would not stop.
  std::filesystem::create_directory(dir / "ORV.INI");
  std::vector<IgnoredSetting> ignored;
  const Settings s = ReadSettings(dir.path(), ignored);
  EXPECT_EQ(s.escDelayMs, Settings{}.escDelayMs);
  ASSERT_EQ(ignored.size(), 1U);
  EXPECT_EQ(ignored[0].where, (dir / "ORV.INI").string());
  EXPECT_EQ(ignored[0].text, "the file cannot be read: Is a directory");
}

// Control characters are shown as question marks, so that a line from the file cannot send escape
// sequences to the terminal. Long text is cut to 60 characters and three dots.
TEST(Settings, ShownTextIsMadeSafeAndShort) {
  TempDir dir;
  std::string text = "\x1B[2Jcolour = \x07red\n";
  text += std::string(200, 'x') + "\n";
  for (int i = 0; i < 30; ++i) text += "junk\n";
  WriteIni(dir, text);
  std::vector<IgnoredSetting> ignored;
  ReadSettings(dir.path(), ignored);
  // One line with control characters, one long line and 30 of junk make 32. The list keeps them
  // all, while the message shows the first ten and counts the other 22.
  ASSERT_EQ(ignored.size(), 32U);
  EXPECT_EQ(ignored[0].text, "?[2Jcolour = ?red");
  EXPECT_EQ(ignored[1].text, std::string(60, 'x') + "...");
  const std::string message = IgnoredSettingsMessage(ignored);
  EXPECT_NE(message.find("line 10: junk\n  ... and 22 more lines\n"), std::string::npos) << message;
}

TEST(Settings, PrinterCommandIsSplitIntoWordsAtBlanks) {
  const struct {
    const char* line;
    std::vector<std::string> command;
  } cases[] = {
      {"printer_command = lp -d laser", {"lp", "-d", "laser"}},
      {"printer_command=lpr\t-P  office ", {"lpr", "-P", "office"}},
      {"printer_command = lp -t 'two words'", {"lp", "-t", "'two", "words'"}},  // no shell quoting
      {"printer_command =", {}},
  };
  for (const auto& c : cases) {
    Settings s;
    // Filled beforehand so that the empty value can be seen to clear the command, not merely to
    // leave it alone.
    s.printerCommand = {"before"};
    EXPECT_TRUE(ApplySettingLine(s, c.line)) << c.line;
    EXPECT_EQ(s.printerCommand, c.command) << c.line;
  }
}

// The ORV.INI that is installed: read as it is, it changes nothing; each
// setting in it, its # taken away, is one the program understands.
TEST(Settings, TheInstalledDefaultChangesNothingAndEachOfItsLinesIsUnderstood) {
  std::ifstream in(ORV_SETTINGS_TEMPLATE);
  ASSERT_TRUE(in) << ORV_SETTINGS_TEMPLATE;
  // The extra parentheses round the first iterator keep this from being read as the declaration of
  // a function.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TempDir dir;
  WriteIni(dir, text);
  std::vector<IgnoredSetting> ignored;
  const Settings read = ReadSettings(dir.path(), ignored);
  EXPECT_EQ(ignored, std::vector<IgnoredSetting>{});
  const Settings defaults;
  // Compared field by field, so a new setting needs a line of its own here to be covered.
  EXPECT_EQ(read.sound, defaults.sound);
  EXPECT_EQ(read.escDelayMs, defaults.escDelayMs);
  EXPECT_EQ(read.newUserPassword, defaults.newUserPassword);
  EXPECT_EQ(read.printerCommand, defaults.printerCommand);
  EXPECT_EQ(read.auditLog, defaults.auditLog);
  EXPECT_EQ(read.readOnly, defaults.readOnly);
  EXPECT_EQ(read.listEncoding, defaults.listEncoding);
  EXPECT_EQ(read.validationPresets, defaults.validationPresets);
  EXPECT_EQ(read.mouse, defaults.mouse);
  EXPECT_EQ(read.backups, defaults.backups);
  int settings = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // A setting commented out: "#key = value", no blank after the #.
    if (line.size() < 2 || line[0] != '#' || !std::islower(static_cast<unsigned char>(line[1]))) continue;
    // Starts from the defaults for this line, so no setting depends on one tried before it.
    Settings s;
    EXPECT_TRUE(ApplySettingLine(s, line.substr(1))) << line;
    ++settings;
  }
  // Guards against the loop passing because it found nothing to try. The number has to change when
  // a setting is added to the installed file or taken out.
  EXPECT_EQ(settings, 11);
}

// backups takes one digit, 0 to 9; anything else leaves the default of 2.
TEST(Settings, BackupsTakeADigit) {
  const struct {
    const char* line;
    bool understood;
    int backups;
  } cases[] = {{"backups = 0", true, 0}, {"backups = 9", true, 9}, {"backups=3", true, 3},
               {"backups = 10", false, 2}, {"backups = -1", false, 2}, {"backups = two", false, 2},
               {"backups =", false, 2}};
  for (const auto& c : cases) {
    // A fresh object per case, so a refused line shows the default of 2 and not the value of the
    // case before.
    Settings s;
    EXPECT_EQ(ApplySettingLine(s, c.line), c.understood) << c.line;
    EXPECT_EQ(s.backups, c.backups) << c.line;
  }
}

}  // namespace
}  // namespace orv::test
