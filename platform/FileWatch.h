#pragma once
// Changes to the files of one directory as the machine reports them: the
// names of the entries written, created or renamed into it. The watch is on
// the directory, not on a file, so that a file replaced by rename is seen
// under its name rather than followed to the old, unlinked file.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

struct FileChanges {
  // Each changed entry once, as named in the directory.
  std::vector<std::string> names;
  // The machine dropped reports (its queue was full): any file may have changed.
  bool lost = false;

  bool empty() const { return names.empty() && !lost; }
  // Whether the file of this DOS name may have changed (its name in any case).
  bool Touches(std::string_view dosName) const;
};

class FileWatch {
 public:
  virtual ~FileWatch() = default;
  // What changed since the last call; never waits.
  virtual FileChanges TakeChanges() = 0;
};

// A watch begun on a directory, or why there is none.
struct WatchStart {
  // nullptr when the machine cannot watch the directory.
  std::unique_ptr<FileWatch> watch;
  // Why not (the system's reason), when there is no watch.
  std::string failure;
  // The kind of network file system the directory is on ("nfs", "cifs"):
  // other machines write to it without this machine's kernel seeing it.
  std::string networkFileSystem;
};

}  // namespace orv
