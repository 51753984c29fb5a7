#pragma once
// The fields of ORV.CFG by name, as the setup program lists and sets them:
// `key = value`, one field a line.
//
//   questionnaire_file   text, at most 35 characters (a name relative to the board's directory)
//   upgrade_level        0..65535
//   border_colour        0..7, above 7 leaves the border as it is
//   flag_A1 ... flag_D8  text, at most 32 characters
//   main_text ...        one key per colour: a number 0..255 or words ("yellow on blue")
//
// Texts are UTF-8 outside and code page bytes inside: a character the code
// page lacks is refused. A value that starts or ends with a blank, or starts
// with a double quote, is listed between double quotes, which setting it
// takes off again, so that the list set back gives the same file.
#include <string>
#include <string_view>
#include <vector>

#include "data/ProgramConfig.h"

namespace orv {

enum class FieldKind { Text, Number, Border, Colour };

struct ConfigField {
  std::string key;
  FieldKind kind;
  std::string label;        // its name on the setup screen
  Colour colour{};          // Border and Colour fields
  int bank = 0, bit = 0;    // flag descriptions: bank 0..3 (A..D), bit 1..8
};

// Every field in the order of the list.
const std::vector<ConfigField>& ConfigFields();
// The field of that key, or nullptr.
const ConfigField* FindConfigField(std::string_view key);

// The value as the list shows it (without quotes).
std::string FieldValue(const ProgramConfig& config, const ConfigField& field);
// Sets the field from its value (quotes taken off); a value equal to the
// field's own leaves every byte as it is. Returns "" or why the value is
// refused.
std::string SetFieldValue(ProgramConfig& config, const ConfigField& field, std::string_view value);

// One "key = value" (or "key=value") applied; "" or a message that names the
// key and why.
std::string ApplyAssignment(ProgramConfig& config, std::string_view assignment);
// Every field as a line "key = value\n".
std::string ListFields(const ProgramConfig& config);

}  // namespace orv
