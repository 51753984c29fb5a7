#pragma once
// A complete sample board in a directory: CONFIG.BBS, USERS.BBS, LASTREAD.BBS,
// SYSINFO.BBS, an empty Hudson message base and a questionnaire answers file.
// The same options give the same bytes.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/UserRecord.h"

namespace orv {

struct BoardOptions {
  int users = 100;  // 1 .. 32768
  std::uint64_t seed = 1;
  bool extendedLastRead = true;  // writes LASTREAD.BBS and switches it on in CONFIG.BBS
  std::string sysopName = "Bj\x9Brn \x9D" "deg\x86rd";  // board text, at most 35 characters
  bool replace = false;  // write over the board files the directory holds
};

constexpr int kMaxBoardUsers = kMaxRecords;
constexpr const char* kAnswersFileName = "QUESTION.ANS";

struct BoardReport {
  std::vector<std::filesystem::path> files;  // in the order written
  int questionnaireEntries = 0;
};

// The board files of the directory that exist (whatever the case of their
// names), in the order MakeBoard writes them.
std::vector<std::filesystem::path> ExistingBoardFiles(const std::filesystem::path& directory);

// Thrown before anything is written when the directory holds board files
// and the options do not say to replace them.
struct BoardExists : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws std::invalid_argument for options out of range, BoardExists, and
// std::runtime_error when a file cannot be written.
BoardReport MakeBoard(const std::filesystem::path& directory, const BoardOptions& options);

}  // namespace orv
