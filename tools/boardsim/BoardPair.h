#pragma once
// The board's two user files as the simulated board sees them: USERS.BBS
// records with their names and call counts, LASTREAD.BBS records by digest.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/UserRecord.h"

namespace orv::boardsim {

inline constexpr std::size_t kLastReadSize = 400;
inline constexpr const char* kUsersName = "USERS.BBS";
inline constexpr const char* kLastReadName = "LASTREAD.BBS";

using Bytes = std::vector<std::uint8_t>;

// An open of one of the board's files as the board makes it; the time of
// each open that waited (over a millisecond: a lease's break awaited) is kept.
int OpenAsBoard(const std::filesystem::path& file, int flags);
struct OpenWaits {
  long opens = 0;
  std::vector<double> waitedMs;
};
const OpenWaits& BoardOpenWaits();

// The file's bytes, read through one open (which waits while a lease is
// held, as a board's open does); nothing when it cannot be opened.
std::optional<Bytes> ReadWhole(const std::filesystem::path& file);

// The USERS.BBS records of the bytes (a part record at the end left out).
std::vector<UserRecord> UserRecords(const Bytes& users);
// The digest of each whole LASTREAD.BBS record of the bytes.
std::vector<std::string> LastReadDigests(const Bytes& lastRead);
std::string Digest(const std::uint8_t* bytes, std::size_t size);

// Names travel through the log as hexadecimal, spaces and code page bytes included.
std::string Hex(const std::string& text);
std::string Unhex(const std::string& hex);

}  // namespace orv::boardsim
