#include "maintenance/RemovalPreview.h"

#include <algorithm>

#include "data/RecordBlockReader.h"
#include "data/UserFigures.h"

namespace orv {

namespace {

// Elements of a sorted vector at or above `value`.
template <typename T>
long AtOrAbove(const std::vector<T>& sorted, long value) {
  return static_cast<long>(sorted.end() - std::lower_bound(sorted.begin(), sorted.end(), value));
}

// Elements of a sorted vector at or below `value`.
template <typename T>
long AtOrBelow(const std::vector<T>& sorted, long value) {
  return static_cast<long>(std::upper_bound(sorted.begin(), sorted.end(), value) - sorted.begin());
}

}  // namespace

std::string RemovalLine(const RemovalCount& count) {
  return "removes " + std::to_string(count.removes) + " of " + std::to_string(count.users) + " users (" +
         std::to_string(count.noKillKept) + " No-Kill kept)";
}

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

int DayBandOf(long days) {
  for (int band = 0; band < kAfterTodayBand; ++band) {
    if (days <= DayBands()[static_cast<std::size_t>(band)].last) return band;
  }
  return kAfterTodayBand - 1;
}

int BarCells(long count, long largest, int width) {
  if (count <= 0 || largest <= 0) return 0;
  return static_cast<int>((count * width + largest - 1) / largest);
}

UserTally::UserTally(const std::filesystem::path& usersFile, const ClockReading& today) {
  RecordFile file;
  if (!file.Open(usersFile, UserRecord::kSize, FileAccess::ReadOnly)) {
    unreadable_ = file.OpenFailure();
    return;
  }
  RecordBlockReader records(file);
  UserRecord user;
  while (const std::optional<NumberedRecord> record = records.Next()) {
    user.Assign(record->bytes);
    Add(user, today);
  }
  for (auto* days : {&absent_, &absentNoKill_}) std::sort(days->begin(), days->end());
  for (auto* levels : {&levels_, &levelsNoKill_}) std::sort(levels->begin(), levels->end());
}

void UserTally::Add(const UserRecord& user, const ClockReading& today) {
  ++users_;
  const bool noKill = (user.Attrib() & attrib::kNoKill) != 0;
  (noKill ? absentNoKill_ : absent_).push_back(DaysAbsent(user, today));
  (noKill ? levelsNoKill_ : levels_).push_back(user.SecLvl());
  if (user.Attrib() & attrib::kDeleted) ++(noKill ? markedNoKill_ : marked_);
  const std::int16_t days = DaysSinceLastCall(user, today);
  ++dayCounts_[static_cast<std::size_t>(days < 0 ? kAfterTodayBand : DayBandOf(days))];
}

RemovalCount UserTally::Count(PackItem item, long limit) const {
  RemovalCount count{.users = users_};
  switch (item) {
    case PackItem::MarkedUsers:
      count.removes = marked_;
      count.noKillKept = markedNoKill_;
      break;
    case PackItem::ByLevel:
      count.removes = AtOrBelow(levels_, limit);
      count.noKillKept = AtOrBelow(levelsNoKill_, limit);
      break;
    case PackItem::ByDays:
      count.removes = AtOrAbove(absent_, limit);
      count.noKillKept = AtOrAbove(absentNoKill_, limit);
      break;
  }
  return count;
}

LevelBars UserTally::Levels() const {
  std::vector<std::uint16_t> all(levels_.size() + levelsNoKill_.size());
  std::merge(levels_.begin(), levels_.end(), levelsNoKill_.begin(), levelsNoKill_.end(), all.begin());
  std::vector<LevelUsers> inUse;
  for (const std::uint16_t level : all) {
    if (inUse.empty() || inUse.back().level != level) inUse.push_back({level, 0});
    ++inUse.back().users;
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
  std::sort(bars.shown.begin(), bars.shown.end(), [](const LevelUsers& a, const LevelUsers& b) { return a.level < b.level; });
  return bars;
}

}  // namespace orv
