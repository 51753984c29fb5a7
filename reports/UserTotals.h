#pragma once
// The counting pass of the user statistics: totals of the active users'
// transfer and activity counters, and the security levels in use.
#include <cstdint>
#include <vector>

#include "data/RecordFile.h"

namespace orv {

struct LevelCount {
  std::uint16_t level = 0;
  std::uint32_t users = 0;
};

struct UserTotals {
  std::uint32_t activeUsers = 0;
  std::uint32_t uploads = 0;
  std::uint32_t downloads = 0;
  std::uint32_t uploadedKb = 0;
  std::uint32_t downloadedKb = 0;
  std::uint32_t connects = 0;
  std::uint32_t messagesPosted = 0;
  std::uint32_t calledMoreThanOnce = 0;
  // Every level of an active user, in the order first met in the file.
  std::vector<LevelCount> levels;
};

// Counts every user of the file whose Deleted bit is clear.
UserTotals CountUsers(RecordFile& usersFile);

}  // namespace orv
