#include "shell/LiveView.h"

#include "screens/RecordScreen.h"

namespace orv {

namespace {

constexpr int kNoticeRow = 24;
constexpr int kNoticeColumn = 2;
constexpr std::size_t kNoticeWidth = 78;
// Read-only mode stands at the left of the row for the whole run; the
// notices follow it.
constexpr std::string_view kReadOnlyMark = "Read-only  ";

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
  std::string notice = LiveViewNotice(start);
  if (s.ReadOnly()) notice = (std::string(kReadOnlyMark) + notice).substr(0, kNoticeWidth);
  if (!notice.empty()) s.ui.screen.WriteAt(kNoticeRow, kNoticeColumn, notice, s.Col(Colour::Value));
  watch_ = std::move(start.watch);
  // What the board wrote between the start-up's reads and the watch's start.
  if (watch_ != nullptr && s_.board.FollowChanges(FileChanges{{}, true})) ShowRecordValues(s_);
}

void LiveView::Follow() {
  if (watch_ == nullptr) return;
  const FileChanges changes = watch_->TakeChanges();
  if (!changes.empty() && s_.board.FollowChanges(changes)) ShowRecordValues(s_);
}

}  // namespace orv
