#pragma once
// What a pack would remove, counted before it runs: USERS.BBS read once,
// without a lease, when a Pack item is chosen; each limit the sysop types is
// then counted from memory. The pass itself reads the file again under its
// leases and reports its own count.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/RecordFile.h"
#include "maintenance/PackPass.h"
#include "platform/Console.h"

namespace orv {

// The users a limit removes, out of the users read.
struct RemovalCount {
  long removes = 0;
  long users = 0;
  long noKillKept = 0;  // No-Kill users the limit would otherwise remove
};

// "removes N of M users (K No-Kill kept)"
std::string RemovalLine(const RemovalCount& count);

// The bands of days since a last call, the last one for a last call after today.
struct DayBand {
  const char* label;
  long first, last;  // days, both included
};
inline constexpr int kDayBands = 9;
inline constexpr int kAfterTodayBand = kDayBands - 1;
const std::array<DayBand, kDayBands>& DayBands();
// The band a typed number of days falls in (never the after-today band).
int DayBandOf(long days);

struct LevelUsers {
  std::uint16_t level = 0;
  long users = 0;
};
// The levels in use with the most users, in level order, and the rest together.
struct LevelBars {
  std::vector<LevelUsers> shown;
  long otherLevels = 0;
  long otherUsers = 0;
};
inline constexpr std::size_t kLevelsShown = 15;

// A bar's cells for `count` out of `largest` in `width` cells: the largest
// fills the width, any other count above 0 at least one cell.
int BarCells(long count, long largest, int width);

// Users by the value of a key (days absent, or level), summed up from the
// lowest value: what a limit reaches is read at once.
class CumulativeCounts {
 public:
  explicit CumulativeCounts(std::size_t values) : atOrBelow_(values, 0) {}
  void Add(std::size_t value) { ++atOrBelow_[value]; }
  // After the last Add.
  void Accumulate();
  long AtOrBelow(long value) const;
  long AtOrAbove(long value) const { return AtOrBelow(static_cast<long>(atOrBelow_.size()) - 1) - AtOrBelow(value - 1); }

 private:
  std::vector<std::int32_t> atOrBelow_;
};

class UserTally {
 public:
  // Reads every user the file holds as far as it reaches; a file that cannot
  // be opened is said by Unreadable().
  UserTally(const std::filesystem::path& usersFile, const ClockReading& today);

  // Why the file could not be read ("USERS.BBS: reason"); empty when it was.
  const std::string& Unreadable() const { return unreadable_; }
  // The users the pass of `item` with `limit` removes, as PackRemoves decides.
  RemovalCount Count(PackItem item, long limit) const;
  // Users by days since their last call, by DayBands().
  const std::array<long, kDayBands>& DayCounts() const { return dayCounts_; }
  LevelBars Levels() const;

 private:
  void Add(const UserRecord& user, const ClockReading& today);

  static constexpr std::size_t kDaysValues = 32768, kLevelValues = 65536;

  std::string unreadable_;
  long users_ = 0;
  // Days absent (as DaysAbsent counts them) and levels of the users without
  // and with No-Kill.
  CumulativeCounts absent_{kDaysValues}, absentNoKill_{kDaysValues};
  CumulativeCounts levels_{kLevelValues}, levelsNoKill_{kLevelValues};
  long marked_ = 0, markedNoKill_ = 0;
  std::array<long, kDayBands> dayCounts_{};
};

}  // namespace orv
