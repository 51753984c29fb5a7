#pragma once
// A user record as orv-export writes it: its fields (data/UserFields) as a
// CSV row or a JSON line.
#include <string>
#include <vector>

#include "data/UserFields.h"

namespace orv {

// CSV (RFC 4180): the header row of the fields' names and a row of their
// values, each line ended by CR LF; a value with a comma, a quote or a line
// break is quoted, its quotes doubled. Attribute names are joined by ", ".
std::string CsvHeader(const std::vector<UserField>& fields);
std::string CsvRow(const std::vector<UserField>& fields);
// The values of a CSV row, before quoting.
std::vector<std::string> CsvValues(const std::vector<UserField>& fields);
// One JSON object on one line, ended by LF: numbers as numbers, attributes
// as an array of names.
std::string JsonLine(const std::vector<UserField>& fields);

}  // namespace orv
