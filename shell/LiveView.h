#pragma once
// The viewer's live view: while the viewer waits for a key, the board's
// directory is watched, and when another program (the board) changes the
// shown user, its last-read record or SYSINFO.BBS, the new values are shown
// without a key. Only the viewer's wait looks at the watch, so nothing
// changes under a window or an editor: the lost-update check decides at
// the save. Where the machine cannot watch the directory, or other machines
// may write to it unseen, the line under the main frame says so once,
// after "Read-only" where the program runs so.
//
// While a pass holds the board directory's lock, any open of the pair would
// make it give up: the changes wait, the values read last stay, and the
// watch is looked at again every kPassPollMs until the pass has let go.
#include <memory>

#include "platform/FileWatch.h"
#include "session/Session.h"

namespace orv {

class LiveView {
 public:
  static constexpr int kPassPollMs = 100;

  // Begins the watch of the board's directory.
  explicit LiveView(Session& s);
  // Takes what the watch saw and shows the records it changed.
  void Follow();
  // How long the viewer's wait for a key may last.
  int WaitLimit() const { return waiting_.empty() ? kNoTimeLimit : kPassPollMs; }
  // A key was read: the line saying the shown user left the file goes.
  void KeyRead();

 private:
  void ShowLine(const std::string& text);
  Session& s_;
  std::unique_ptr<FileWatch> watch_;
  // Changes not yet followed, while a pass holds the board's directory.
  FileChanges waiting_;
  // The watch's own line under the frame, shown again after another one.
  std::string notice_;
  bool otherLineShown_ = false;
};

// The line under the main frame for a watch that cannot serve, or empty.
std::string LiveViewNotice(const WatchStart& start);

}  // namespace orv
