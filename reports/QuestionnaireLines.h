#pragma once
// The lines the questionnaire window shows for an entry, at most 100 of at
// most 72 characters: an empty line, the header from its first blank on
// without trailing punctuation, an empty line, then the answers. An answer
// longer than 72 characters goes on in a second line, indented to just
// behind its first colon.
#include <string>
#include <vector>

#include "data/AnswersFile.h"

namespace orv {

inline constexpr int kQuestionnaireLinesMax = 100;
inline constexpr std::size_t kQuestionnaireLineWidth = 72;

std::vector<std::string> QuestionnaireLines(const AnswersEntry& entry);

}  // namespace orv
