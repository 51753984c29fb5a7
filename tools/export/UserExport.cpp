/*
 * Turns a list of user fields into one line of text, either CSV or JSON. For CSV, the fields first
 * become plain values, with the formula guard applied and names joined, and CsvLine then quotes
 * and joins them; the header takes the same last step. For JSON, each field becomes a name and a
 * value whose form depends on the field's kind. No state is kept between calls.
 */
#include "tools/export/UserExport.h"

#include <string_view>

namespace orv {

namespace {

std::string JoinedNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// A text a spreadsheet would read as a formula, with the common guard in
// front of it.
std::string GuardedText(const std::string& text) {
  // The empty test must come first, as front() needs a character. "=1+1" becomes "'=1+1", while
  // "1=1" stays as it is.
  if (text.empty() || std::string_view("=+-@\t\r").find(text.front()) == std::string_view::npos) return text;
  return "'" + text;
}

std::string CsvValue(const std::string& text) {
  // Runs after the guard, so the added ' ends up inside the quotes: =1,2 is written as "'=1,2". A
  // quote is doubled: a"b becomes "a""b".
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
    // Unsigned, because where char is signed a byte from 0x80 up would be negative and be taken
    // for a control character. Such bytes are copied unchanged.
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

std::string JsonValue(const UserField& field) {
  switch (field.kind) {
    case UserField::Kind::Number: return field.text;
    case UserField::Kind::Text: return JsonString(field.text);
    // Leaves the switch for the array code below, which gives [] when there are no names.
    case UserField::Kind::Names: break;
  }
  std::string array = "[";
  for (std::size_t i = 0; i < field.names.size(); ++i) array += (i > 0 ? "," : "") + JsonString(field.names[i]);
  return array + "]";
}

}  // namespace

std::string CsvHeader(const std::vector<UserField>& fields) {
  std::vector<std::string> names;
  for (const UserField& field : fields) names.push_back(field.name);
  return CsvLine(names);
}

std::vector<std::string> CsvValues(const std::vector<UserField>& fields, CsvTexts texts) {
  std::vector<std::string> values;
  for (const UserField& field : fields) {
    switch (field.kind) {
      // Numbers skip the guard, so -5 stays a number and does not become '-5.
      case UserField::Kind::Number: values.push_back(field.text); break;
      case UserField::Kind::Text:
        values.push_back(texts == CsvTexts::Guarded ? GuardedText(field.text) : field.text);
        break;
      case UserField::Kind::Names: values.push_back(JoinedNames(field.names)); break;
    }
  }
  return values;
}

std::string CsvRow(const std::vector<UserField>& fields, CsvTexts texts) { return CsvLine(CsvValues(fields, texts)); }

std::string JsonLine(const std::vector<UserField>& fields) {
  std::string line = "{";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Names are escaped like texts, and the fields keep the order of the list.
    line += (i > 0 ? "," : "") + JsonString(fields[i].name) + ":" + JsonValue(fields[i]);
  }
  return line + "}\n";
}

}  // namespace orv
