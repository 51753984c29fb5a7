#pragma once
// A complete sample board in a directory: CONFIG.BBS, USERS.BBS, LASTREAD.BBS,
// SYSINFO.BBS, an empty Hudson message base and a questionnaire answers file.
// The same options give the same bytes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/UserRecord.h"

namespace orv {

struct BoardOptions {
  int users = 100;  // 1 .. 32768
  std::uint64_t seed = 1;
  bool extendedLastRead = true;  // writes LASTREAD.BBS and switches it on in CONFIG.BBS
  std::string sysopName = "Bj\x9Brn \x9D" "deg\x86rd";  // board text, at most 35 characters
};

constexpr int kMaxBoardUsers = kMaxRecords;
constexpr const char* kAnswersFileName = "QUESTION.ANS";

struct BoardReport {
  std::vector<std::filesystem::path> files;  // in the order written
  int questionnaireEntries = 0;
};

// Throws std::invalid_argument for options out of range and
// std::runtime_error when a file cannot be written.
BoardReport MakeBoard(const std::filesystem::path& directory, const BoardOptions& options);

}  // namespace orv
