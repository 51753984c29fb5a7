#pragma once
// Every field of a user record in its display form: texts as UTF-8, flags
// as XXXX----, attributes by name, numbers in decimal, the Extra bytes in
// hexadecimal. orv-export writes them; the audit log compares them.
#include <string>
#include <vector>

#include "data/UserRecord.h"

namespace orv {

struct UserField {
  enum class Kind { Text, Number, Names };
  std::string name;                // the CSV column and the JSON key
  Kind kind = Kind::Text;
  std::string text;                // Text and Number
  std::vector<std::string> names;  // Names: the attributes set
  bool operator==(const UserField&) const = default;
};

// The names of the attribute bits, bit 0 first, as the attributes editor
// shows them; bit 7, which no screen shows, is "Bit 7".
const std::vector<std::string>& AttributeNames();

// The fields of the user with this record number; the password only when
// asked for.
std::vector<UserField> UserFields(int recordNumber, const UserRecord& user, bool withPassword);

}  // namespace orv
