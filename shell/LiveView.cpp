/*
 * Follows the board's directory while the viewer waits for a key. Changes from the watch collect
 * in waiting_ until no pass runs, then go to the board files in one call, and the shown values are
 * drawn again if that call read something. Row 24 carries the standing notice, or a passing line
 * that the next key takes away.
 */
#include "shell/LiveView.h"

#include <algorithm>

#include "screens/RecordScreen.h"

namespace orv {

namespace {

constexpr int kNoticeRow = 24;
constexpr int kNoticeColumn = 2;
constexpr std::size_t kNoticeWidth = 78;
// Read-only mode stands at the left of the row for the whole run; the
// notices follow it.
constexpr std::string_view kReadOnlyMark = "Read-only  ";

// A name already waiting is not added twice, and lost, once set, stays set until waiting_ is
// emptied.
void Merge(FileChanges& into, FileChanges more) {
  into.lost = into.lost || more.lost;
  for (std::string& name : more.names) {
    if (std::find(into.names.begin(), into.names.end(), name) == into.names.end()) into.names.push_back(std::move(name));
  }
}

}  // namespace

std::string LiveViewNotice(const WatchStart& start) {
  std::string notice;
  if (start.watch == nullptr) {
    notice = "Live view off (" + start.failure + "): board changes show after a key";
  } else if (!start.networkFileSystem.empty()) {
    notice = "Live view: writes by other hosts to this " + start.networkFileSystem + " board show after a key";
  }
  return notice.substr(0, std::min(notice.size(), kNoticeWidth));
}

LiveView::LiveView(Session& s) : s_(s) {
  WatchStart start = s.ui.console.WatchDirectory(s.board.Directory());
  // Composed before the watch is moved out below, because the notice tests start.watch for null.
  notice_ = LiveViewNotice(start);
  if (s.ReadOnly()) notice_ = (std::string(kReadOnlyMark) + notice_).substr(0, kNoticeWidth);
  if (!notice_.empty()) s.ui.screen.WriteAt(kNoticeRow, kNoticeColumn, notice_, s.Col(Colour::Value));
  watch_ = std::move(start.watch);
  // What the board wrote between the start-up's reads and the watch's start.
  if (watch_ != nullptr) waiting_.lost = true;
  Follow();
}

void LiveView::Follow() {
  if (watch_ != nullptr) Merge(waiting_, watch_->TakeChanges());
  // While a pass runs the changes stay in waiting_, so WaitLimit gives 100 ms and the viewer's
  // wait loop soon calls here again.
  if (waiting_.empty() || s_.board.PassRunning()) return;
  const BoardFiles::Followed followed = s_.board.FollowChanges(waiting_);
  waiting_ = {};
  if (!followed.userGone.empty()) ShowLine("USERS.BBS was replaced and no longer holds " + followed.userGone);
  if (followed.read) ShowRecordValues(s_);
}

void LiveView::ShowLine(const std::string& text) {
  std::string line = text.substr(0, std::min(text.size(), kNoticeWidth));
  // Padding to the full width wipes what a longer line left behind; an empty notice_ therefore
  // blanks the row.
  line.resize(kNoticeWidth, ' ');
  s_.ui.screen.WriteAt(kNoticeRow, kNoticeColumn, line, s_.Col(Colour::Value));
  otherLineShown_ = true;
}

void LiveView::KeyRead() {
  if (!otherLineShown_) return;
  ShowLine(notice_);
  // Cleared after ShowLine, which sets the flag itself.
  otherLineShown_ = false;
}

}  // namespace orv
