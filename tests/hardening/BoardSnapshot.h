#pragma once
// What a session changed in the board directory: each entry's kind,
// permission bits and bytes before and after.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace orv::test::damaged {

// The state of each entry of a directory, by name.
using Snapshot = std::map<std::string, std::string>;

Snapshot TakeSnapshot(const std::filesystem::path& dir);

// The entries that appeared, went or changed, apart from those that may;
// empty when there are none.
std::string Changes(const Snapshot& before, const Snapshot& after, const std::vector<std::string>& mayChange);

}  // namespace orv::test::damaged
