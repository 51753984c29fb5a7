#include "screens/RecordScreen.h"

#include "tui/KeyBarRow.h"

namespace orv {

void DrawRecordLabels(Session& s) { DrawRecordLabels(s.ui.screen, s.config); }

void ShowRecordValues(Session& s) {
  DrawRecordValues(s.ui.windows, s.ui.screen, s.config,
                   RecordShown{s.viewer.user, s.viewer.currentRecordNumber, s.board.LastRecordNumber(),
                               s.ui.console.Now()});
}

void ShowKeyBar(Session& s, KeyBar bar) {
  ShowKeyBarRow(s.ui, KeyBarText(bar), KeyBarFirstScan(bar), s.Col(Colour::Highlight));
}

}  // namespace orv
