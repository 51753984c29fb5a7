#pragma once
// What a command hands back to the viewer. After every command the viewer
// reads the shown user's records again from the files and shows them; a
// command that picked another user (a move, goto, find, the list, a pack)
// names the record to show instead. Commands change the shown user's copies
// and write them themselves, each with its own write policy.
#include <optional>

namespace orv {

struct CommandResult {
  // The record shown next; none: the viewer's record as it stands.
  std::optional<int> record;

  static CommandResult SameRecord() { return {}; }
  static CommandResult ShowRecord(int record) { return {record}; }
};

}  // namespace orv
