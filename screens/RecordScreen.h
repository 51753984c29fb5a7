#pragma once
// The main screen's record display: the fixed labels and box, the values of
// the current record and the function-key bar on row 25.
#include <cstdint>
#include <string>

#include "session/Session.h"

namespace orv {

enum class KeyBar { Main, Alt, Ctrl, Blank };

void DrawRecordLabels(Session& s);
void ShowRecordValues(Session& s);
void ShowKeyBar(Session& s, KeyBar bar);

}  // namespace orv
