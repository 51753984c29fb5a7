/*
 * Turns a user record into an ordered list of named display values. UserFields calls the record's
 * accessors and hands each result to a small helper that sets the name, the kind and either the
 * text or the list of names. The order is fixed, so two lists built with the same password choice
 * can be compared position by position.
 */
#include "data/UserFields.h"

#include "platform/Cp437.h"

namespace orv {

namespace {

UserField Text(const char* name, const std::string& boardText) {
  return {name, UserField::Kind::Text, Cp437GlyphsToUtf8(boardText), {}};
}

// Taking a long lets the unsigned 16-bit counters and the signed TodayK and Elapsed share one
// helper, a negative value keeping its minus sign.
UserField Number(const char* name, long value) { return {name, UserField::Kind::Number, std::to_string(value), {}}; }

UserField Attributes(std::uint8_t attrib) {
  UserField field{"Attrib", UserField::Kind::Names, {}, {}};
  for (std::size_t bit = 0; bit < 8; ++bit) {
    // The bit number is the index into AttributeNames, so 0x09 (bits 0 and 3) gives "Deleted" and
    // "ANSI". With no bit set the list stays empty.
    if (attrib & (1U << bit)) field.names.push_back(AttributeNames()[bit]);
  }
  return field;
}

std::string Hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (const std::uint8_t b : bytes) {
    // High half first: 0xF9 becomes "F9". Two digits for each byte and no separators make the
    // eight Extra bytes 16 characters.
    text += kDigits[b >> 4];
    text += kDigits[b & 0x0F];
  }
  return text;
}

}  // namespace

// The list needs all eight entries in bit order, because Attributes indexes it with bits 0 to 7.
// It is built once, so the returned reference stays valid between calls.
const std::vector<std::string>& AttributeNames() {
  static const std::vector<std::string> kNames{"Deleted", "Screen Clear", "More?",       "ANSI",
                                               "No-Kill", "Ignore Download hours", "ANSI Editor", "Bit 7"};
  return kNames;
}

std::vector<UserField> UserFields(int recordNumber, const UserRecord& user, bool withPassword) {
  std::vector<UserField> fields{Number("Record", recordNumber), Text("Name", user.Name()), Text("City", user.City())};
  // Without the password the field is absent, not blank, and each field from DataPhone on moves up
  // one place.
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
      {"Extra", UserField::Kind::Text, Hex(user.Extra()), {}},
  });
  return fields;
}

}  // namespace orv
