#include "tools/export/UserExport.h"

#include "platform/Cp437.h"

namespace orv {

namespace {

ExportField Text(const char* name, const std::string& boardText) {
  return {name, ExportField::Kind::Text, Cp437GlyphsToUtf8(boardText), {}};
}

ExportField Number(const char* name, long value) { return {name, ExportField::Kind::Number, std::to_string(value), {}}; }

ExportField Attributes(std::uint8_t attrib) {
  ExportField field{"Attrib", ExportField::Kind::Names, {}, {}};
  for (std::size_t bit = 0; bit < 8; ++bit) {
    if (attrib & (1U << bit)) field.names.push_back(AttributeNames()[bit]);
  }
  return field;
}

std::string Hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (const std::uint8_t b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0x0F];
  }
  return text;
}

std::string JoinedNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

std::string CsvValue(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string CsvLine(const std::vector<std::string>& values) {
  std::string line;
  for (std::size_t i = 0; i < values.size(); ++i) line += (i > 0 ? "," : "") + CsvValue(values[i]);
  return line + "\r\n";
}

std::string JsonString(const std::string& text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0x0F];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string JsonValue(const ExportField& field) {
  switch (field.kind) {
    case ExportField::Kind::Number: return field.text;
    case ExportField::Kind::Text: return JsonString(field.text);
    case ExportField::Kind::Names: break;
  }
  std::string array = "[";
  for (std::size_t i = 0; i < field.names.size(); ++i) array += (i > 0 ? "," : "") + JsonString(field.names[i]);
  return array + "]";
}

}  // namespace

const std::vector<std::string>& AttributeNames() {
  static const std::vector<std::string> kNames{"Deleted", "Screen Clear", "More?",       "ANSI",
                                               "No-Kill", "Ignore Download hours", "ANSI Editor", "Bit 7"};
  return kNames;
}

std::vector<ExportField> UserExportFields(int recordNumber, const UserRecord& user, bool withPassword) {
  std::vector<ExportField> fields{Number("Record", recordNumber), Text("Name", user.Name()), Text("City", user.City())};
  if (withPassword) fields.push_back(Text("Password", user.Password()));
  fields.insert(fields.end(), {
      Text("DataPhone", user.DataPhone()),
      Text("HomePhone", user.HomePhone()),
      Text("LastTime", user.LastTime()),
      Text("LastDate", user.LastDate()),
      Attributes(user.Attrib()),
      Text("FlagA", FlagText(user.Flag(0))),
      Text("FlagB", FlagText(user.Flag(1))),
      Text("FlagC", FlagText(user.Flag(2))),
      Text("FlagD", FlagText(user.Flag(3))),
      Number("Credit", user.Credit()),
      Number("Pending", user.Pending()),
      Number("TimesPosted", user.TimesPosted()),
      Number("HighMsgRead", user.HighMsgRead()),
      Number("SecLvl", user.SecLvl()),
      Number("Times", user.Times()),
      Number("Ups", user.Ups()),
      Number("Downs", user.Downs()),
      Number("UpK", user.UpK()),
      Number("DownK", user.DownK()),
      Number("TodayK", user.TodayK()),
      Number("Elapsed", user.Elapsed()),
      Number("ScreenLength", user.ScreenLength()),
      {"Extra", ExportField::Kind::Text, Hex(user.Extra()), {}},
  });
  return fields;
}

std::string CsvHeader(const std::vector<ExportField>& fields) {
  std::vector<std::string> names;
  for (const ExportField& field : fields) names.push_back(field.name);
  return CsvLine(names);
}

std::vector<std::string> CsvValues(const std::vector<ExportField>& fields) {
  std::vector<std::string> values;
  for (const ExportField& field : fields) {
    values.push_back(field.kind == ExportField::Kind::Names ? JoinedNames(field.names) : field.text);
  }
  return values;
}

std::string CsvRow(const std::vector<ExportField>& fields) { return CsvLine(CsvValues(fields)); }

std::string JsonLine(const std::vector<ExportField>& fields) {
  std::string line = "{";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    line += (i > 0 ? "," : "") + JsonString(fields[i].name) + ":" + JsonValue(fields[i]);
  }
  return line + "}\n";
}

}  // namespace orv
