#pragma once
// A number typed into a field of the window on top, asked again until it
// lies in its range: a number outside it gets its numbered error box, any
// other text is simply asked again. Each try starts from "1".
#include <optional>

#include "session/Session.h"

namespace orv {

struct NumberField {
  int row = 0;
  int column = 0;
  int width = 0;
  long lowest = 0;
  long highest = 0;
  ErrorNumber outOfRange{};
};

// The number accepted, or none for Esc. The cursor is hidden afterwards.
std::optional<long> AskNumberInRange(Session& s, const NumberField& field);

}  // namespace orv
