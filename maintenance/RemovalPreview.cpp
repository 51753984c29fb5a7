/*
 * Answers how many users a pack limit would remove without reading the file again for each limit.
 * The UserTally constructor sorts each user into counts by level and by days absent, kept apart by
 * No-Kill, then turns them into running sums. Count and Levels are valid only on those sums; Count
 * reads a limit from them directly, and Levels takes differences to get back the users at each
 * level.
 */
#include "maintenance/RemovalPreview.h"

#include <algorithm>
#include <numeric>

#include "data/RecordBlockReader.h"
#include "data/UserFigures.h"

namespace orv {

std::string RemovalLine(const RemovalCount& count) {
  return "removes " + std::to_string(count.removes) + " of " + std::to_string(count.users) + " users (" +
         std::to_string(count.noKillKept) + " No-Kill kept)";
}

// DayBandOf relies on the order: the bands rise without gaps, and the after-today band stands
// last, outside its search.
const std::array<DayBand, kDayBands>& DayBands() {
  static const std::array<DayBand, kDayBands> bands = {{
      {"0-7 days", 0, 7},
      {"8-30 days", 8, 30},
      {"31-90 days", 31, 90},
      {"91-180 days", 91, 180},
      {"181-365 days", 181, 365},
      {"1-2 years", 366, 730},
      {"2-5 years", 731, 1826},
      {"over 5 years", 1827, 32767},
      {"after today", -32768, -1},
  }};
  return bands;
}

// Takes the first band whose end reaches the days: 31 is past 7 and 30 but within 90, so band 2.
// Numbers above 32767 fall in "over 5 years". A negative number would land in band 0, so Add sorts
// those out before calling.
int DayBandOf(long days) {
  for (int band = 0; band < kAfterTodayBand; ++band) {
    if (days <= DayBands()[static_cast<std::size_t>(band)].last) return band;
  }
  return kAfterTodayBand - 1;
}

// Rounds up, so a small count still shows: 1 of 200 in 20 cells is (20 + 199) / 200 = 1, and 200
// of 200 is 4199 / 200 = 20.
int BarCells(long count, long largest, int width) {
  if (count <= 0 || largest <= 0) return 0;
  return static_cast<int>((count * width + largest - 1) / largest);
}

// Counts 2, 0, 3 become 2, 2, 5. To be run once only: a second run would sum the sums.
void CumulativeCounts::Accumulate() { std::partial_sum(atOrBelow_.begin(), atOrBelow_.end(), atOrBelow_.begin()); }

// The 0 below the range lets AtOrAbove(0) subtract nothing and give the whole total; a value past
// the end reads the last sum, which is everyone.
long CumulativeCounts::AtOrBelow(long value) const {
  if (value < 0) return 0;
  return atOrBelow_[static_cast<std::size_t>(std::min(value, static_cast<long>(atOrBelow_.size()) - 1))];
}

UserTally::UserTally(const std::filesystem::path& usersFile, const ClockReading& today) {
  RecordFile file;
  if (!file.Open(usersFile, UserRecord::kSize, FileAccess::ReadOnly)) {
    // All counts stay 0 here, so a caller has to look at Unreadable() to tell this from an empty
    // file.
    unreadable_ = file.OpenFailure();
    return;
  }
  RecordBlockReader records(file);
  UserRecord user;
  while (const std::optional<NumberedRecord> record = records.Next()) {
    user.Assign(record->bytes);
    Add(user, today);
  }
  for (CumulativeCounts* counts : {&absent_, &absentNoKill_, &levels_, &levelsNoKill_}) counts->Accumulate();
}

void UserTally::Add(const UserRecord& user, const ClockReading& today) {
  ++users_;
  const bool noKill = (user.Attrib() & attrib::kNoKill) != 0;
  // DaysAbsent: a last call after today is no absence.
  const std::int16_t days = DaysSinceLastCall(user, today);
  (noKill ? absentNoKill_ : absent_).Add(static_cast<std::size_t>(std::max<std::int16_t>(0, days)));
  (noKill ? levelsNoKill_ : levels_).Add(user.SecLvl());
  if (user.Attrib() & attrib::kDeleted) ++(noKill ? markedNoKill_ : marked_);
  // For the limits a last call after today counted as 0 days; here the sign is still needed to
  // give it its own band.
  ++dayCounts_[static_cast<std::size_t>(days < 0 ? kAfterTodayBand : DayBandOf(days))];
}

// The limit plays no part for marked users. noKillKept holds those the same limit reaches but
// PackRemoves spares.
RemovalCount UserTally::Count(PackItem item, long limit) const {
  RemovalCount count{.users = users_};
  switch (item) {
    case PackItem::MarkedUsers:
      count.removes = marked_;
      count.noKillKept = markedNoKill_;
      break;
    case PackItem::ByLevel:
      count.removes = levels_.AtOrBelow(limit);
      count.noKillKept = levelsNoKill_.AtOrBelow(limit);
      break;
    case PackItem::ByDays:
      count.removes = absent_.AtOrAbove(limit);
      count.noKillKept = absentNoKill_.AtOrAbove(limit);
      break;
  }
  return count;
}

LevelBars UserTally::Levels() const {
  std::vector<LevelUsers> inUse;
  long below = 0;  // the users below the level
  for (long level = 0; level < static_cast<long>(kLevelValues); ++level) {
    // With 4 users up to level 10 and 9 up to level 20, level 20 has 9 - 4 = 5; a level that adds
    // nobody is left out.
    const long upTo = levels_.AtOrBelow(level) + levelsNoKill_.AtOrBelow(level);
    if (upTo > below) inUse.push_back({static_cast<std::uint16_t>(level), upTo - below});
    below = upTo;
  }
  // The most users first, the lower level first among equals.
  std::stable_sort(inUse.begin(), inUse.end(), [](const LevelUsers& a, const LevelUsers& b) { return a.users > b.users; });
  LevelBars bars;
  for (std::size_t i = 0; i < inUse.size(); ++i) {
    if (i < kLevelsShown) {
      bars.shown.push_back(inUse[i]);
    } else {
      ++bars.otherLevels;
      bars.otherUsers += inUse[i].users;
    }
  }
  // Only now back to level order: the cut to kLevelsShown had to be made by number of users.
  std::sort(bars.shown.begin(), bars.shown.end(), [](const LevelUsers& a, const LevelUsers& b) { return a.level < b.level; });
  return bars;
}

}  // namespace orv
