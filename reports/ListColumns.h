#pragma once
// The columns the user list can add to its record number and name: what the
// chooser shows, the width the chooser counts, the heading and the data.
#include <array>

#include "data/UserRecord.h"
#include "platform/Console.h"
#include "reports/ReportLine.h"

namespace orv {

struct ListColumn {
  const char* chooserText;
  int countedWidth;
  const char* heading;
  // Appends the column's text for one user; `today` serves the days column.
  void (*append)(ReportLine& line, const UserRecord& u, const ClockReading& today);
};

inline constexpr std::size_t kListColumns = 14;
const std::array<ListColumn, kListColumns>& ListColumns();

// The column the Password column is, for whoever must treat it with care.
inline constexpr std::size_t kPasswordColumn = 1;

// The columns chosen, in table order.
using ColumnChoice = std::array<bool, kListColumns>;

// The chooser's total: 35 for the record number and name, plus the counted
// width of every chosen column. A column can be chosen only while the total
// with it stays below this limit.
inline constexpr int kBaseOutputLength = 35, kOutputLengthLimit = 79;
int OutputLength(const ColumnChoice& chosen);

}  // namespace orv
