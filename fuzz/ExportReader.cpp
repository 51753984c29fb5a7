/*
 * Parses the CSV and JSON lines written by the exporter back into fields, strictly, so that a
 * departure from the expected form gives no result instead of a guess. ParseCsv and ParseJsonLines
 * build on small functions that share one Reader, each taking its own part of the text and leaving
 * the cursor on the character that follows. A false from any of them ends the whole parse. Because
 * a failed function may already have moved the cursor, nothing tries another reading after a
 * failure.
 */
#include "fuzz/ExportReader.h"

#include "platform/Cp437.h"

namespace orv::fuzz {

namespace {

// A cursor over the text; every Read... returns false on what does not fit.
class Reader {
 public:
  // The text is only viewed, so it must outlive the reader.
  explicit Reader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return at_ == text_.size(); }
  // Moves on only when the character matches, so callers can use it to test for optional parts.
  bool Next(char c) {
    if (AtEnd() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool NextIs(char c) const { return !AtEnd() && text_[at_] == c; }
  bool Peek(char& c) const {
    if (AtEnd()) return false;
    c = text_[at_];
    return true;
  }
  bool Take(char& c) {
    if (AtEnd()) return false;
    c = text_[at_++];
    return true;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

bool ReadCsvField(Reader& in, std::string& field) {
  field.clear();
  if (!in.Next('"')) {
    // The comma or CR is left for ParseCsv, which decides whether another field follows. An empty
    // field is valid.
    while (!in.AtEnd() && !in.NextIs(',') && !in.NextIs('\r')) {
      char c = 0;
      in.Take(c);
      if (c == '"' || c == '\n') return false;
      field += c;
    }
    return true;
  }
  for (char c = 0; in.Take(c);) {
    if (c != '"') {
      // A doubled quote stands for one: "a""b" reads as a"b. A quote followed by anything else
      // closes the field.
      field += c;
    } else if (in.Next('"')) {
      field += '"';
    } else {
      return true;
    }
  }
  return false;  // the quote was not closed
}

bool ReadHex4(Reader& in, char32_t& value) {
  value = 0;
  for (int i = 0; i < 4; ++i) {
    char c = 0;
    if (!in.Take(c)) return false;
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) return false;
    // Each digit shifts the earlier ones up by four bits, so 00e9 becomes 0xE9.
    value = value << 4 | static_cast<char32_t>(digit);
  }
  return true;
}

bool ReadJsonEscape(Reader& in, std::string& out) {
  char e = 0;
  if (!in.Take(e)) return false;
  switch (e) {
    case '"': case '\\': case '/': out += e; return true;
    case 'b': out += '\b'; return true;
    case 'f': out += '\f'; return true;
    case 'n': out += '\n'; return true;
    case 'r': out += '\r'; return true;
    case 't': out += '\t'; return true;
    case 'u': break;
    default: return false;
  }
  char32_t unit = 0;
  if (!ReadHex4(in, unit)) return false;
  // Characters above 0xFFFF come as two escapes: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
  // 0x1F600. A first half without its second, or a second half alone, is refused.
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    char32_t low = 0;
    if (!in.Next('\\') || !in.Next('u') || !ReadHex4(in, low) || low < 0xDC00 || low > 0xDFFF) return false;
    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
  } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
    return false;
  }
  AppendUtf8(out, unit);
  return true;
}

bool ReadJsonString(Reader& in, std::string& out) {
  out.clear();
  if (!in.Next('"')) return false;
  for (char c = 0; in.Take(c);) {
    if (c == '"') return true;
    // Control characters must be escaped in JSON. Without the cast, bytes of UTF-8 characters
    // would be negative where char is signed and be refused too.
    if (static_cast<unsigned char>(c) < 0x20) return false;
    if (c != '\\') out += c;
    else if (!ReadJsonEscape(in, out)) return false;
  }
  return false;
}

bool ReadJsonNumber(Reader& in, std::string& out) {
  out.clear();
  if (in.Next('-')) out += '-';
  // Peek leaves the character after the number unread for the caller. The digits stay text, so no
  // value is too large, and a fraction fails at its point in the caller.
  for (char c = 0; in.Peek(c) && c >= '0' && c <= '9'; in.Take(c)) out += c;
  return out != "" && out != "-";
}

bool ReadJsonValue(Reader& in, UserField& field) {
  if (in.NextIs('"')) {
    field.kind = UserField::Kind::Text;
    return ReadJsonString(in, field.text);
  }
  if (in.Next('[')) {
    field.kind = UserField::Kind::Names;
    // The empty array is handled first because the loop expects a string at once; this also
    // refuses a comma before the closing bracket.
    if (in.Next(']')) return true;
    do {
      std::string name;
      if (!ReadJsonString(in, name)) return false;
      field.names.push_back(std::move(name));
    } while (in.Next(','));
    return in.Next(']');
  }
  field.kind = UserField::Kind::Number;
  return ReadJsonNumber(in, field.text);
}

std::optional<std::vector<UserField>> ParseJsonObject(std::string_view line) {
  Reader in(line);
  std::vector<UserField> fields;
  if (!in.Next('{')) return std::nullopt;
  if (in.Next('}')) return in.AtEnd() ? std::optional(fields) : std::nullopt;
  do {
    UserField field;
    if (!ReadJsonString(in, field.name) || !in.Next(':') || !ReadJsonValue(in, field)) return std::nullopt;
    fields.push_back(std::move(field));
  } while (in.Next(','));
  // Text after the closing brace makes the line invalid.
  if (!in.Next('}') || !in.AtEnd()) return std::nullopt;
  return fields;
}

}  // namespace

std::optional<std::vector<std::vector<std::string>>> ParseCsv(std::string_view text) {
  Reader in(text);
  std::vector<std::vector<std::string>> records;
  while (!in.AtEnd()) {
    std::vector<std::string> record;
    std::string field;
    do {
      if (!ReadCsvField(in, field)) return std::nullopt;
      record.push_back(field);
    } while (in.Next(','));
    // A quoted field followed by stray characters fails here, as does a last line without CR LF.
    if (!in.Next('\r') || !in.Next('\n')) return std::nullopt;
    records.push_back(std::move(record));
  }
  return records;
}

std::optional<std::vector<std::vector<UserField>>> ParseJsonLines(std::string_view text) {
  std::vector<std::vector<UserField>> objects;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // The last line needs its LF too; empty text gives an empty list, while an empty line fails
    // for lack of a brace.
    if (end == std::string_view::npos) return std::nullopt;
    std::optional<std::vector<UserField>> object = ParseJsonObject(text.substr(0, end));
    if (!object) return std::nullopt;
    objects.push_back(std::move(*object));
    text.remove_prefix(end + 1);
  }
  return objects;
}

}  // namespace orv::fuzz
