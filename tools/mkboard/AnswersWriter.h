#pragma once
// The board's questionnaire answers file: for each user who answered, a
// header line naming the user and the answer lines "Question: answer"; the
// first user after the sysop always has an entry. Header lines come in the
// two forms boards write:
//   "** NAME answered the questionnaire on MM-DD-YY."
//   "*** NAME completed the questionnaire MM-DD-YY HH:MM"
// Lines end in CR LF; no answer line contains "**".
#include <span>
#include <string>

#include "data/UserRecord.h"
#include "tools/mkboard/Random.h"

namespace orv {

struct WrittenAnswers {
  std::string text;
  int entries = 0;
};

WrittenAnswers WriteAnswers(std::span<const UserRecord> users, BoardRandom& random);

}  // namespace orv
