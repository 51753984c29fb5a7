#pragma once
// The viewer's live view: while the viewer waits for a key, the board's
// directory is watched, and when another program (the board) changes the
// shown user, its last-read record or SYSINFO.BBS, the new values are shown
// without a key. Only the viewer's wait looks at the watch, so nothing
// changes under a window or an editor: the lost-update check decides at
// the save. Where the machine cannot watch the directory, or other machines
// may write to it unseen, the line under the main frame says so once,
// after "Read-only" where the program runs so.
#include <memory>

#include "platform/FileWatch.h"
#include "session/Session.h"

namespace orv {

class LiveView {
 public:
  // Begins the watch of the board's directory.
  explicit LiveView(Session& s);
  // Takes what the watch saw and shows the records it changed.
  void Follow();

 private:
  Session& s_;
  std::unique_ptr<FileWatch> watch_;
};

// The line under the main frame for a watch that cannot serve, or empty.
std::string LiveViewNotice(const WatchStart& start);

}  // namespace orv
