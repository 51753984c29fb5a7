/*
 * Tests how a user's questionnaire answers are found: the path from the configuration, the file
 * split into lines, the name taken from a header line, and the lines between that header and the
 * next. The cases use small lists of lines or files in a temporary directory. The two header marks
 * are compared on the same lines, as they end an entry differently.
 */
#include <gtest/gtest.h>

#include "data/AnswersFile.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(AnswersFile, HeaderNamesInBothForms) {
  const struct {
    const char* line;
    const char* name;
  } cases[] = {
      {"** Ola Nordmann answered the questionnaire on 12-01-95.", "Ola Nordmann"},
      {"*** Kari Hansen completed the questionnaire 03-04-96 10:15", "Kari Hansen"},
      {"** Per answered, and later completed", "Per"},  // " answered" decides the form
      {"** answered", ""},
      {"*** completed", ""},
      {"** A user without either word", ""},
      {"**", ""},
  };
  // The line goes into the failure message, so that a failing case can be told from the others.
  for (const auto& c : cases) EXPECT_EQ(HeaderName(c.line), c.name) << c.line;
}

TEST(AnswersFile, TheUsersFirstEntryUpToTheNextHeader) {
  const std::vector<std::string> lines = {
      "** Ola answered on 01-01-95.", "Age: 30",
      "** Kari answered on 01-02-95.", "Age: 40", "Note:**bold",
      "** Kari answered on 01-03-95.", "Age: 41",
  };
  const auto kari = FindAnswers(lines, "Kari", kWindowHeaderMark);
  ASSERT_TRUE(kari);
  // Kari has two entries; the one nearer the top of the file is taken, not the newest.
  EXPECT_EQ(kari->header, "** Kari answered on 01-02-95.");
  // With the window's mark, the "**" in the middle of "Note:**bold" already ends the entry, so
  // that line is no answer.
  EXPECT_EQ(kari->answers, (std::vector<std::string>{"Age: 40"}));
  // The dump only takes "** " with its blank as a header.
  const auto dumped = FindAnswers(lines, "Kari", kDumpHeaderMark);
  ASSERT_TRUE(dumped);
  EXPECT_EQ(dumped->answers, (std::vector<std::string>{"Age: 40", "Note:**bold"}));
  EXPECT_FALSE(FindAnswers(lines, "kari", kWindowHeaderMark)) << "case counts";
  EXPECT_EQ(FindAnswers(lines, "Ola", kWindowHeaderMark)->answers, (std::vector<std::string>{"Age: 30"}));
}

TEST(AnswersFile, AHeaderNamingNobodyMatchesNoUserButEndsTheEntry) {
  const std::vector<std::string> lines = {"** Ola answered.", "Age: 30", "** nobody here", "Age: 50"};
  // The header "** nobody here" yields an empty name, yet a search for the empty name must not
  // find it.
  EXPECT_FALSE(FindAnswers(lines, "", kWindowHeaderMark));
  const auto found = FindAnswers(lines, "Ola", kWindowHeaderMark);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->answers, (std::vector<std::string>{"Age: 30"}));
}

TEST(AnswersFile, LinesOfDosAndUnixFilesCutTo255UpToCtrlZ) {
  TempDir dir;
  // Mixes the line ends on purpose: "two" ends in a bare line feed, the "\r\n" after it makes an
  // empty line, 300 characters must shrink to 255, and the text after Ctrl-Z must vanish although
  // "last" has no line end of its own.
  WriteBytes(dir / "Q.ANS", Bytes("one\r\ntwo\n\r\n" + std::string(300, 'x') + "\r\nlast\x1Agarbage\r\n"));
  const auto lines = ReadAnswerLines(dir / "Q.ANS");
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"one", "two", "", std::string(255, 'x'), "last"}));
  // A missing file gives no list at all, which differs from an empty list.
  EXPECT_FALSE(ReadAnswerLines(dir / "MISSING.ANS"));
  EXPECT_FALSE(ReadAnswerLines(dir.path())) << "a directory is no answers file";
}

TEST(AnswersFile, PathFromTheConfigurationFoundAsADosName) {
  TempDir dir;
  std::filesystem::create_directory(dir / "quest");
  WriteBytes(dir / "quest" / "answers.txt", Bytes("x"));
  ProgramConfig config;
  const struct {
    std::string configured;
    std::filesystem::path found;
  } cases[] = {
      {"QUEST/ANSWERS.TXT", dir / "quest" / "answers.txt"},
      {"quest\\Answers.Txt", dir / "quest" / "answers.txt"},
      {"NEW.ANS", dir / "NEW.ANS"},
  };
  // Both slashes and any letter case lead to the file on disk; NEW.ANS does not exist, so its path
  // comes back as configured.
  for (const auto& c : cases) {
    config.SetQuestionnaireFile(c.configured);
    EXPECT_EQ(AnswersFilePath(config, dir.path()), c.found) << c.configured;
  }
}

}  // namespace
}  // namespace orv::test
