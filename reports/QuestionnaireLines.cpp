#include "reports/QuestionnaireLines.h"

namespace orv {

namespace {

constexpr std::size_t kWidth = kQuestionnaireLineWidth;
constexpr std::size_t kMaxLines = kQuestionnaireLinesMax;

// The header from the character after its first blank (the whole line when
// it has none), cut to the width, without trailing characters below "0".
std::string HeaderLine(const std::string& header) {
  const std::size_t blank = header.find(' ');
  std::string line = header.substr(blank == std::string::npos ? 0 : blank + 1, kWidth);
  while (!line.empty() && static_cast<unsigned char>(line.back()) < '0') line.pop_back();
  return line;
}

}  // namespace

std::vector<std::string> QuestionnaireLines(const AnswersEntry& entry) {
  std::vector<std::string> lines{"", HeaderLine(entry.header), ""};
  // An answer starts only while fewer than 99 lines are stored; its second
  // part may still take line 100.
  for (const std::string& answer : entry.answers) {
    if (lines.size() + 1 >= kMaxLines) break;
    lines.push_back(answer.substr(0, kWidth));
    if (answer.size() <= kWidth) continue;
    const std::size_t colon = answer.find(':');
    const std::size_t indent = colon == std::string::npos ? 1 : colon + 2;
    lines.push_back((std::string(indent, ' ') + answer.substr(kWidth)).substr(0, kWidth));
  }
  return lines;
}

}  // namespace orv
