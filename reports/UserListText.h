#pragma once
// The user list as text: the heading, the ruler and one line per user for
// the chosen columns, and the report as the file and the printer get it.
#include <string>
#include <vector>

#include "reports/ListColumns.h"
#include "data/RecordFile.h"

namespace orv {

// Heading, ruler, then every user of the file, in file order.
std::vector<std::string> UserListLines(RecordFile& usersFile, const ColumnChoice& chosen, const ClockReading& today);

// The lines each ended by CR LF, the closing banner and the end-of-file
// character 1Ah.
std::string UserListReportText(const std::vector<std::string>& lines);

}  // namespace orv
