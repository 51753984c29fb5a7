#pragma once
// Another program's change to a board's USERS.BBS and LASTREAD.BBS, made on
// the disk as the board would make it, and the same change applied to the
// files' bytes in memory, so that a test can tell what became of it:
// whether the board holds its old files or the pass's new ones, with the
// change or without it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orv::test {

enum class ChangeKind {
  AppendBoth,      // a new caller: a record appended to each file
  EditInPlace,     // a user's record and its last-read record written where they are
  ReplaceByRename,  // USERS.BBS written anew beside it, with a user's record changed, and renamed over it
  ReadBoth          // both files read through, nothing written (a caller's record looked up)
};
const char* ChangeName(ChangeKind kind);

// The two files' bytes.
struct PairBytes {
  std::vector<std::uint8_t> users, lastRead;
  bool operator==(const PairBytes&) const = default;
};
PairBytes ReadPair(const std::filesystem::path& board);

// The change, for the user whose record holds `edited` (the record the
// board's caller has) wherever it stands now.
struct BoardChange {
  ChangeKind kind;
  std::vector<std::uint8_t> edited;

  // Makes the change on the disk (an open waits while a pass holds a lease
  // on the file that it breaks). False when the user is not in the file.
  bool Make(const std::filesystem::path& board) const;
  // The same change to the bytes.
  PairBytes AppliedTo(PairBytes pair) const;
};

// What the board holds after a pass and a change.
enum class Outcome { OldWithChange, NewWithChange, ChangeLost, Mixed };
const char* OutcomeName(Outcome outcome);
Outcome Judge(const PairBytes& now, const PairBytes& old, const PairBytes& passed, const BoardChange& change);

}  // namespace orv::test
