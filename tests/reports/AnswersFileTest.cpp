/*
 * Checks the way from a questionnaire's answers file to the lines laid out for one user. The file
 * is found from the configuration, read into lines and searched for the user's entry, and
 * QuestionnaireLines then breaks that entry into lines of limited width and number. Each stage is
 * called on its own with hand-made input, so a failure points to one of them.
 */
#include <gtest/gtest.h>

#include "reports/AnswersFile.h"
#include "reports/QuestionnaireLines.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(AnswersFile, HeaderNamesInBothForms) {
  // The name is what stands between the stars and the blank before "answered" or "completed". With
  // neither word, or nothing in front of it, the name is empty.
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
  for (const auto& c : cases) EXPECT_EQ(HeaderName(c.line), c.name) << c.line;
}

TEST(AnswersFile, TheUsersFirstEntryUpToTheNextHeader) {
  const std::vector<std::string> lines = {
      "** Ola answered on 01-01-95.", "Age: 30",
      "** Kari answered on 01-02-95.", "Age: 40", "Note:**bold",
      "** Kari answered on 01-03-95.", "Age: 41",
  };
  // The window's mark also counts inside a line, so "Note:**bold" ends the entry and only the age
  // is left. Kari's later entry, with 41, is never taken.
  const auto kari = FindAnswers(lines, "Kari", kWindowHeaderMark);
  ASSERT_TRUE(kari);
  EXPECT_EQ(kari->header, "** Kari answered on 01-02-95.");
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
  // "** nobody here" has an empty name, which must not make it the entry of a user whose name is
  // empty.
  EXPECT_FALSE(FindAnswers(lines, "", kWindowHeaderMark));
  const auto found = FindAnswers(lines, "Ola", kWindowHeaderMark);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->answers, (std::vector<std::string>{"Age: 30"}));
}

TEST(AnswersFile, LinesOfDosAndUnixFilesCutTo255UpToCtrlZ) {
  TempDir dir;
  // Of the 300 characters the last 45 are dropped and do not become a line of their own. "last"
  // counts as a line although Ctrl-Z, not a line end, closes it.
  WriteBytes(dir / "Q.ANS", Bytes("one\r\ntwo\n\r\n" + std::string(300, 'x') + "\r\nlast\x1Agarbage\r\n"));
  const auto lines = ReadAnswerLines(dir / "Q.ANS");
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"one", "two", "", std::string(255, 'x'), "last"}));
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
  // An existing file is found whatever the case of its letters and with either slash; NEW.ANS,
  // which does not exist, keeps the configured spelling.
  for (const auto& c : cases) {
    config.SetQuestionnaireFile(c.configured);
    EXPECT_EQ(AnswersFilePath(config, dir.path()), c.found) << c.configured;
  }
}

TEST(QuestionnaireLines, HeaderFromItsFirstBlankWithoutTrailingPunctuation) {
  const struct {
    const char* header;
    const char* line;
  } cases[] = {
      {"** Ola answered the questionnaire on 12-01-95.", "Ola answered the questionnaire on 12-01-95"},
      {"*** Kari completed the questionnaire 03-04-96 10:15", "Kari completed the questionnaire 03-04-96 10:15"},
      {"** Per answered - ok ...  ", "Per answered - ok"},
      {"** Per answered Z", "Per answered Z"},
      {"**NoBlank", "**NoBlank"},
  };
  for (const auto& c : cases) {
    // The header line stands between two empty ones, so the answers of an entry begin at index 3.
    const auto lines = QuestionnaireLines(AnswersEntry{c.header, {}});
    EXPECT_EQ(lines, (std::vector<std::string>{"", c.line, ""})) << c.header;
  }
}

TEST(QuestionnaireLines, LongAnswersGoOnBehindTheirColon) {
  const std::string colonAt20 = std::string(19, 'q') + ":" + std::string(80, 'a');
  const std::string noColon(90, 'n');
  const auto lines = QuestionnaireLines(AnswersEntry{"** X answered", {"Short: yes", colonAt20, noColon}});
  // Three lines for the header, one for the short answer and two for each long one make 8.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[3], "Short: yes");
  EXPECT_EQ(lines[4], colonAt20.substr(0, 72));
  // The first line takes 72 of the 100 characters. The other 28 go on behind 21 blanks, one more
  // than the colon's position of 20.
  EXPECT_EQ(lines[5], std::string(21, ' ') + std::string(28, 'a'));
  EXPECT_EQ(lines[6], noColon.substr(0, 72));
  // Without a colon the position counts as 0, which leaves one blank before the remaining 18
  // characters.
  EXPECT_EQ(lines[7], " " + std::string(18, 'n'));
  // The colon is character 71, so the 72 blanks of the second line fill the whole width and none
  // of the answer fits behind them.
  const std::string far = std::string(70, 'q') + ":" + std::string(40, 'a');
  EXPECT_EQ(QuestionnaireLines(AnswersEntry{"h", {far}})[4], std::string(72, ' ')) << "cut to 72 in all";
}

TEST(QuestionnaireLines, AtMostAHundredLines) {
  const auto lines = QuestionnaireLines(AnswersEntry{"h", std::vector<std::string>(200, "A: b")});
  EXPECT_EQ(lines.size(), 99u) << "a new answer starts only below line 99";
  std::vector<std::string> answers(200, std::string(80, 'x'));
  answers[0] = "A: b";
  const auto split = QuestionnaireLines(AnswersEntry{"h", answers});
  EXPECT_EQ(split.size(), 100u) << "the second part of an answer at line 99 takes line 100";
}

}  // namespace
}  // namespace orv::test
