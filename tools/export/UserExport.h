#pragma once
// A user record as orv-export writes it: its fields (data/UserFields) as a
// CSV row or a JSON line.
#include <string>
#include <vector>

#include "data/UserFields.h"

namespace orv {

// How a CSV row writes the texts callers chose (name, city, phones,
// password, dates): Guarded puts a ' before one that begins with =, +, -, @,
// a tab or a carriage return, so that a spreadsheet does not take it for a
// formula; Raw writes them as they are, for scripts. Numbers stay numbers.
enum class CsvTexts { Guarded, Raw };

// CSV (RFC 4180): the header row of the fields' names and a row of their
// values, each line ended by CR LF; a value with a comma, a quote or a line
// break is quoted, its quotes doubled. Attribute names are joined by ", ".
std::string CsvHeader(const std::vector<UserField>& fields);
std::string CsvRow(const std::vector<UserField>& fields, CsvTexts texts = CsvTexts::Guarded);
// The values of a CSV row, before quoting.
std::vector<std::string> CsvValues(const std::vector<UserField>& fields, CsvTexts texts = CsvTexts::Guarded);
// One JSON object on one line, ended by LF: numbers as numbers, attributes
// as an array of names.
std::string JsonLine(const std::vector<UserField>& fields);

}  // namespace orv
