/*
 * Checks how a questionnaire entry turns into display lines. The expected list opens with a blank
 * line, the header and another blank, so answers start at index 3. An answer longer than 72
 * characters goes on in a second line indented past its colon, and the whole list stops at 100
 * lines.
 */
#include <gtest/gtest.h>

#include "reports/QuestionnaireLines.h"

namespace orv::test {
namespace {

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
    const auto lines = QuestionnaireLines(AnswersEntry{c.header, {}});
    EXPECT_EQ(lines, (std::vector<std::string>{"", c.line, ""})) << c.header;
  }
}

TEST(QuestionnaireLines, LongAnswersGoOnBehindTheirColon) {
  const std::string colonAt20 = std::string(19, 'q') + ":" + std::string(80, 'a');
  const std::string noColon(90, 'n');
  const auto lines = QuestionnaireLines(AnswersEntry{"** X answered", {"Short: yes", colonAt20, noColon}});
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[3], "Short: yes");
  EXPECT_EQ(lines[4], colonAt20.substr(0, 72));
  // The colon is character 20, so the rest stands behind 21 blanks: 72 of the 100 characters are
  // above, 28 remain.
  EXPECT_EQ(lines[5], std::string(21, ' ') + std::string(28, 'a'));
  EXPECT_EQ(lines[6], noColon.substr(0, 72));
  // Without a colon the indent is one blank, and 90 - 72 = 18 characters remain.
  EXPECT_EQ(lines[7], " " + std::string(18, 'n'));
  const std::string far = std::string(70, 'q') + ":" + std::string(40, 'a');
  // The indent behind a colon at 71 fills all 72 columns, so the remaining 39 characters drop out.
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
