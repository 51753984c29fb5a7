#pragma once
// The user list as text: the heading, the ruler and one line per user for
// the chosen columns, and the report as the file and the printer get it.
#include <string>

#include "data/RecordFile.h"
#include "data/Settings.h"
#include "reports/ListColumns.h"
#include "tui/PickList.h"

namespace orv {

// The list's lines: the heading, the ruler, then every user of the file in
// file order, each user's line with its record number.
PickItems UserListLines(RecordFile& usersFile, const ColumnChoice& chosen, const ClockReading& today);

// The list as the file and the printer get it: the lines, then the closing
// banner; in the code page each line ended by CR LF and the text by the
// end-of-file character 1Ah, in UTF-8 each line ended by LF alone.
std::string UserListReportText(RecordFile& usersFile, const ColumnChoice& chosen, const ClockReading& today,
                               ListEncoding encoding);

}  // namespace orv
