#pragma once
// The writes a running board makes to USERS.BBS and LASTREAD.BBS, each made
// as the board makes it (an open of the file's name, which waits while
// another program holds a lease on it, then plain reads and writes), each
// returning the log line that says what it changed, or nothing when it
// changed nothing.
#include <filesystem>
#include <optional>
#include <random>
#include <string>

namespace orv::boardsim {

// Gives every user's last-read record a mark of its own, so that a record
// paired with the wrong user shows; before a trial, when nothing else runs.
void StampLastRead(const std::filesystem::path& board);

// The line of each user as the board holds it now ("user NAME CALLS LASTREAD
// DELETED"), the trial's starting point.
std::string UsersNow(const std::filesystem::path& board);

// A call of a user counted in place: the record read, its count raised, written back.
std::optional<std::string> CountCall(const std::filesystem::path& board, std::mt19937& random);

// A new caller: the last-read record appended (all zero when `readNothing`),
// then, as a separate step, the user's record ("half" and then "add" lines).
std::optional<std::string> AppendLastRead(const std::filesystem::path& board, const std::string& name,
                                          bool readNothing);
std::optional<std::string> AppendUser(const std::filesystem::path& board, const std::string& name);

// USERS.BBS written anew beside itself with one user's call counted and renamed over it.
std::optional<std::string> ReplaceByRename(const std::filesystem::path& board, std::mt19937& random);

}  // namespace orv::boardsim
