#include "search/SearchStep.h"

#include <optional>

#include "data/RecordBlockReader.h"
#include "tui/Dialogs.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

constexpr int kNoticeRow = 24, kNoticeColumn = 2;
constexpr std::size_t kNoticeWidth = 78;

enum class Direction { Next, Previous };

// The matching records around the one shown, found in one pass in file
// order: the first after it and the last before it, and the first and last
// of the file for the wrap.
struct Matches {
  std::optional<int> after, before, first, last;
};

Matches FindMatches(Session& s, int shown, Direction direction) {
  Matches m;
  RecordBlockReader records(s.board.users());
  UserRecord user;
  while (const std::optional<NumberedRecord> record = records.Next()) {
    user.Assign(record->bytes);
    if (!s.viewer.lastSearch(user)) continue;
    const int n = record->number;
    if (!m.first) m.first = n;
    m.last = n;
    if (n < shown) m.before = n;
    if (n > shown && !m.after) {
      m.after = n;
      if (direction == Direction::Next) break;  // nothing further is needed
    }
  }
  return m;
}

void SayOnRow24(Session& s, const std::string& text) {
  s.ui.screen.WriteAt(kNoticeRow, kNoticeColumn, PadRight(text, kNoticeWidth), s.Col(Colour::Value));
}

CommandResult Step(Session& s, Direction direction) {
  const int shown = s.viewer.currentRecordNumber;
  std::optional<int> found;
  if (s.viewer.lastSearch) {
    const Matches m = FindMatches(s, shown, direction);
    found = direction == Direction::Next ? (m.after ? m.after : m.first) : (m.before ? m.before : m.last);
    if (found == shown) found.reset();  // the user shown is the only one
  }
  if (!found) {
    SoundEffect(s.ui.console, SoundKind::Beep);
    SayOnRow24(s, s.viewer.lastSearch ? "No other user matches the last search"
                                      : "No search made yet: F5 finds users, Shift-F5 and Ctrl-F5 step through them");
    s.viewer.stepNoticeShown = true;
    return CommandResult::SameRecord();
  }
  if (s.viewer.stepNoticeShown) SayOnRow24(s, "");
  s.viewer.stepNoticeShown = false;
  return CommandResult::ShowRecord(*found);
}

}  // namespace

CommandResult ShowNextMatch(Session& s) { return Step(s, Direction::Next); }
CommandResult ShowPreviousMatch(Session& s) { return Step(s, Direction::Previous); }

}  // namespace orv
