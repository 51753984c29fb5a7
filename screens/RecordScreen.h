#pragma once
// The main screen's record display for the session: the fixed labels and
// box, the values of the current record and the function-key bar on row 25
// (drawn by boardview/RecordView).
#include "boardview/RecordView.h"
#include "session/Session.h"

namespace orv {

void DrawRecordLabels(Session& s);
void ShowRecordValues(Session& s);
void ShowKeyBar(Session& s, KeyBar bar);

}  // namespace orv
