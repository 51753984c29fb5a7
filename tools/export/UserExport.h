#pragma once
// A user record as orv-export writes it: every field in its display form
// (texts as UTF-8, flags as XXXX----, attributes by name, numbers in
// decimal, the Extra bytes in hexadecimal), as a CSV row or a JSON line.
#include <string>
#include <vector>

#include "data/UserRecord.h"

namespace orv {

struct ExportField {
  enum class Kind { Text, Number, Names };
  std::string name;                // the CSV column and the JSON key
  Kind kind = Kind::Text;
  std::string text;                // Text and Number
  std::vector<std::string> names;  // Names: the attributes set
  bool operator==(const ExportField&) const = default;
};

// The names of the attribute bits, bit 0 first, as the attributes editor
// shows them; bit 7, which no screen shows, is "Bit 7".
const std::vector<std::string>& AttributeNames();

// The fields of the user with this record number; the password only when
// asked for.
std::vector<ExportField> UserExportFields(int recordNumber, const UserRecord& user, bool withPassword);

// CSV (RFC 4180): the header row of the fields' names and a row of their
// values, each line ended by CR LF; a value with a comma, a quote or a line
// break is quoted, its quotes doubled. Attribute names are joined by ", ".
std::string CsvHeader(const std::vector<ExportField>& fields);
std::string CsvRow(const std::vector<ExportField>& fields);
// The values of a CSV row, before quoting.
std::vector<std::string> CsvValues(const std::vector<ExportField>& fields);
// One JSON object on one line, ended by LF: numbers as numbers, attributes
// as an array of names.
std::string JsonLine(const std::vector<ExportField>& fields);

}  // namespace orv
