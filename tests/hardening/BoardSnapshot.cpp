/*
 * Turns each entry of a directory into one string and compares two such maps by name, so a changed
 * kind, permission or byte shows as unequal strings. Subdirectories are not entered.
 */
#include "hardening/BoardSnapshot.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace orv::test::damaged {

namespace {

std::string EntryState(const std::filesystem::directory_entry& entry) {
  // Does not follow links, so a dangling link is still recorded, with its target.
  const auto status = entry.symlink_status();
  switch (status.type()) {
    case std::filesystem::file_type::symlink: return "link to " + std::filesystem::read_symlink(entry).string();
    case std::filesystem::file_type::directory: return "directory";
    case std::filesystem::file_type::regular: {
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      // The mode is written in decimal: 0644 gives "file 420 " and then the bytes. The iterators
      // leave the stream's state alone, so only a failed open reads as unreadable.
      return "file " + std::to_string(static_cast<int>(status.permissions())) + (in ? " " : " unreadable ") + bytes;
    }
    // A FIFO ends here unopened, as opening it would wait for a writer.
    default: return "other";
  }
}

}  // namespace

Snapshot TakeSnapshot(const std::filesystem::path& dir) {
  Snapshot snapshot;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    snapshot[entry.path().filename().string()] = EntryState(entry);
  }
  return snapshot;
}

std::string Changes(const Snapshot& before, const Snapshot& after, const std::vector<std::string>& mayChange) {
  std::string changes;
  const auto may = [&](const std::string& name) {
    return std::find(mayChange.begin(), mayChange.end(), name) != mayChange.end();
  };
  for (const auto& [name, state] : before) {
    if (may(name)) continue;
    const auto now = after.find(name);
    if (now == after.end()) changes += name + " went; ";
    else if (now->second != state) changes += name + " changed; ";
  }
  // Entries in both maps were compared above; only new names remain.
  for (const auto& [name, state] : after) {
    if (!may(name) && !before.contains(name)) changes += name + " appeared; ";
  }
  return changes;
}

}  // namespace orv::test::damaged
