#pragma once
// The hidden temporary files this program writes beside a file of the board
// directory before renaming them over it: "." + the file's name + "." + six
// letters or digits, for the markers USERS.RPL and USERS.ADD, a profile dump (N.ORV) and a
// user list (its name + ".ORV"). A stop between their creation and their
// rename leaves them behind, a dump's with a password in it; start-up
// removes them, and no other file.
#include <filesystem>
#include <string>
#include <vector>

namespace orv {

bool IsTemporaryLeftover(const std::string& fileName);

// The leftovers in the board directory, sorted: regular files of such a name
// only, so that a symbolic link, a directory or anything else of that name,
// which no stop leaves, is no leftover.
std::vector<std::string> FindTemporaryLeftovers(const std::filesystem::path& board);

// Removes the leftovers found so; returns their names. A leftover that
// cannot be removed stays.
std::vector<std::string> RemoveTemporaryLeftovers(const std::filesystem::path& board);

}  // namespace orv
