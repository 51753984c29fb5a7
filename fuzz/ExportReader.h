#pragma once
// orv-export's output read back, so that the fuzz targets and the tests can
// compare it with the records: RFC 4180 CSV, and JSON lines of objects whose
// values are strings, whole numbers and arrays of strings.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/export/UserExport.h"

namespace orv::fuzz {

// The records of CSV text, each line ended by CR LF, quoted fields unquoted;
// nothing when the text is no such CSV.
std::optional<std::vector<std::vector<std::string>>> ParseCsv(std::string_view text);

// One object per line ended by LF, with no blanks between its parts (as
// orv-export writes them): strings become Text fields, numbers
// Number fields, arrays Names fields; nothing when a line is no such object.
std::optional<std::vector<std::vector<UserField>>> ParseJsonLines(std::string_view text);

}  // namespace orv::fuzz
