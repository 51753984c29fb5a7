#pragma once
// Where a pass that replaces USERS.BBS (and LASTREAD.BBS in step) works: the
// directory that holds the files themselves. Symbolic links in the board
// directory are resolved once, the whole chain, relative ones too: files
// that lie in one directory have the pass, its new files, its marker and its
// lock there, and the links stay, leading to the new files. Files in two
// directories cannot be replaced side by side, and a file with a second name
// (a hard link: a board copied with cp -al) would keep the old file under
// that name: the pass is refused, saying why.
#include <filesystem>
#include <string>
#include <vector>

namespace orv {

struct PairPlace {
  std::filesystem::path directory;   // the board directory itself where no link leads elsewhere
  std::vector<std::string> refused;  // why a pass must not run here; empty when it may
};

// With the extended last-read option LASTREAD.BBS is replaced as well.
PairPlace FindPairPlace(const std::filesystem::path& board, bool extendedLastRead);

// The directory a pass works in, where start-up and the check look for what
// a stopped one left.
std::filesystem::path PairDirectory(const std::filesystem::path& board);

}  // namespace orv
