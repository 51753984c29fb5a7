/*
 * Finds the one directory where the user file and the last-read file can be replaced, or the
 * reasons why they can't be. FindPairPlace resolves the user file first and takes the directory
 * from it, then tests each file in turn for its directory, its name and its link count. The first
 * failed test returns at once with its reasons. A name that cannot be resolved leads to no refusal
 * here.
 */
#include "replacement/PairPlace.h"

#include <optional>

#include "platform/DosName.h"
#include "replacement/PairFiles.h"

namespace orv {

namespace {

// The file a board file's name leads to, links resolved; none when it cannot
// be resolved (a missing file is left to the pass's own checks).
std::optional<std::filesystem::path> Resolved(const std::filesystem::path& board, const char* name) {
  std::error_code ec;
  const std::filesystem::path resolved = std::filesystem::canonical(FindDosName(board, name), ec);
  if (ec) return std::nullopt;
  return resolved;
}

std::filesystem::path DirectoryOf(const std::filesystem::path& board, const std::filesystem::path& resolved) {
  std::error_code ec;
  const std::filesystem::path parent = resolved.parent_path();
  // On an error equivalent gives false, so the resolved parent is used. On a match the caller's
  // own spelling of the board path is kept.
  return std::filesystem::equivalent(parent, board, ec) ? board : parent;
}

}  // namespace

PairPlace FindPairPlace(const std::filesystem::path& board, bool extendedLastRead) {
  PairPlace place{board, {}};
  const std::optional<std::filesystem::path> users = Resolved(board, kUsersFile.target);
  if (!users) return place;
  place.directory = DirectoryOf(board, *users);
  std::vector<const PairFile*> files{&kUsersFile};
  if (extendedLastRead) files.push_back(&kLastReadFile);
  for (const PairFile* file : files) {
    const std::optional<std::filesystem::path> resolved = Resolved(board, file->target);
    if (!resolved) continue;
    // Both paths are canonical, so comparing them as text is enough: one directory has one
    // spelling.
    if (resolved->parent_path() != users->parent_path()) {
      place.refused = {"USERS.BBS and LASTREAD.BBS lie in different directories:", users->string(),
                       resolved->string(), "A pass replaces the two side by side only. Nothing was changed."};
      return place;
    }
    // A USERS.BBS linked to PEOPLE.DAT, say, resolves well, but looking up USERS.BBS beside that
    // file does not lead back to it.
    if (FindDosName(resolved->parent_path(), file->target) != *resolved) {
      place.refused = {std::string(file->target) + " leads to " + resolved->string() + ",",
                       "a file of another name: a pass cannot put a new " + std::string(file->target) + " beside it.",
                       "Nothing was changed."};
      return place;
    }
    std::error_code ec;
    // A failed count comes back as the largest value, which is above 1, so the error must be
    // tested as well.
    if (std::filesystem::hard_link_count(*resolved, ec) > 1 && !ec) {
      place.refused = {std::string(file->target) + " has another name too (a hard link), which would",
                       "keep the old file after the pass. Nothing was changed."};
      return place;
    }
  }
  return place;
}

// The last-read file is left out because the directory depends on the user file alone; reasons for
// a refusal are dropped here.
std::filesystem::path PairDirectory(const std::filesystem::path& board) { return FindPairPlace(board, false).directory; }

}  // namespace orv
