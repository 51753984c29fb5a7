#pragma once
// The windows that stand beside a Pack input while the sysop types the level
// or the number of days: the users as bars (by days since their last call,
// or the levels in use) with the part the typed limit reaches marked, and
// the line "removes N of M users (K No-Kill kept)", which follows every key.
#include <optional>
#include <string>

#include "maintenance/RemovalPreview.h"
#include "session/Session.h"
#include "tui/ScopedWindow.h"

namespace orv {

class RemovalPreviewWindows {
 public:
  // Opens the windows for the pass of `item`, showing `limit` (none: the
  // field holds no number the input takes).
  RemovalPreviewWindows(Session& s, const UserTally& tally, PackItem item, std::optional<long> limit);
  // Shows what `limit` removes.
  void Follow(std::optional<long> limit);

 private:
  void DrawDayBars(std::optional<long> limit);
  void DrawLevelBars(std::optional<long> limit);
  // One bar's row at the screen's (row, column): the marker, the label, the
  // count and the bar.
  void DrawBar(int row, int column, bool marked, const std::string& label, long count, long largest, int width);

  Session& s_;
  const UserTally& tally_;
  const PackItem item_;
  const LevelBars levels_;  // for the level input
  std::optional<ScopedWindow> bars_;
  std::optional<ScopedWindow> line_;
};

// The confirmation's line for the pass: what it removes, or why USERS.BBS
// could not be counted.
std::string ConfirmationLine(const UserTally& tally, PackItem item, long limit);

}  // namespace orv
