/*
 * Gives the fields of ORV.CFG text names and turns their values to text and back. One table, built
 * on first use, describes the fields; listing, lookup and setting work from it, so a field added
 * there is listed and set by its kind. An assignment is split at its equals sign, the key is
 * looked up, and the value is trimmed, unquoted and handed to the branch for the field's kind.
 * Setters return an empty string for success and a reason otherwise, and the config is changed
 * after the value has passed its checks.
 */
#include "tools/setup/ConfigKeys.h"

#include <charconv>

#include "platform/Cp437.h"
#include "tools/setup/ColourWords.h"

namespace orv {

namespace {

struct ColourKey {
  const char* key;
  Colour colour;
  const char* label;
};

// Row order is list order. The border is absent because it has a kind of its own and is entered in
// MakeFields.
constexpr ColourKey kColourKeys[] = {
    {"main_text", Colour::MainText, "Main text"},
    {"value", Colour::Value, "Values"},
    {"highlight", Colour::Highlight, "Highlight"},
    {"title", Colour::Title, "Program title"},
    {"counter", Colour::Counter, "Record counter"},
    {"main_frame", Colour::MainFrame, "Main frame"},
    {"shadow", Colour::Shadow, "Shadows"},
    {"field_active", Colour::FieldActive, "Active field"},
    {"info_text", Colour::InfoText, "Information text"},
    {"window_title", Colour::WindowTitle, "Window titles"},
    {"window_frame", Colour::WindowFrame, "Window frames"},
    {"list", Colour::List, "Lists"},
    {"dialog_text", Colour::DialogText, "Dialog text"},
    {"pointer", Colour::Pointer, "Pointer"},
    {"error_title", Colour::ErrorTitle, "Error title"},
    {"error_frame", Colour::ErrorFrame, "Error frame"},
    {"error_text", Colour::ErrorText, "Error text"},
    {"menu_frame", Colour::MenuFrame, "Menu frame"},
    {"menu_title", Colour::MenuTitle, "Menu title"},
    {"menu_text", Colour::MenuText, "Menu text"},
    {"menu_bar", Colour::MenuBar, "Menu bar"},
    {"flag_text", Colour::FlagText, "Flag descriptions"},
    {"error_spare", Colour::ErrorSpare, "Error spare (not drawn)"},
};

// Builds the list in its final order: three single fields, the 32 flags, then the colours.
std::vector<ConfigField> MakeFields() {
  std::vector<ConfigField> fields{
      {.key = "questionnaire_file", .kind = FieldKind::Text, .label = "Questionnaire file"},
      {.key = "upgrade_level", .kind = FieldKind::Number, .label = "Upgrade level"},
      {.key = "border_colour", .kind = FieldKind::Border, .label = "Border colour", .colour = Colour::Border},
  };
  for (int bank = 0; bank < 4; ++bank) {
    for (int bit = 1; bit <= 8; ++bit) {
      // Bank 2 and bit 5 give 'C' and '5', so the key is flag_C5 and the label Flag C5.
      const std::string name = std::string(1, static_cast<char>('A' + bank)) + static_cast<char>('0' + bit);
      fields.push_back({.key = "flag_" + name, .kind = FieldKind::Text, .label = "Flag " + name, .bank = bank,
                        .bit = bit});
    }
  }
  for (const auto& c : kColourKeys) {
    fields.push_back({.key = c.key, .kind = FieldKind::Colour, .label = c.label, .colour = c.colour});
  }
  return fields;
}

// Flag bits run from 1, so bit 0 marks a field that is no flag; bank cannot serve, since 0 is bank
// A.
bool IsFlag(const ConfigField& field) { return field.bit != 0; }

std::size_t TextMax(const ConfigField& field) {
  return IsFlag(field) ? ProgramConfig::kFlagDescriptionMax : ProgramConfig::kQuestionnaireMax;
}

std::string TextOf(const ProgramConfig& config, const ConfigField& field) {
  return IsFlag(field) ? config.FlagDescription(field.bank, field.bit) : config.QuestionnaireFile();
}

// Gives nothing for empty text, a sign, trailing characters or overflow; callers check their own
// upper limit.
std::optional<unsigned long> Number(std::string_view text) {
  unsigned long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Takes off one pair at most, and a lone quote stays because the size test needs two characters.
std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
  return value;
}

// A value starting with a quote is wrapped because Unquoted could otherwise strip it: "x" is
// listed as ""x"" and comes back as "x". A quote just at the end needs no wrapping.
std::string Quoted(const std::string& value) {
  const bool needs = !value.empty() && (value.front() == ' ' || value.back() == ' ' || value.front() == '"');
  return needs ? "\"" + value + "\"" : value;
}

std::string SetText(ProgramConfig& config, const ConfigField& field, std::string_view value) {
  // The value the list shows keeps the field's bytes, also those the list
  // cannot tell apart (00h shown as a blank, a length byte above the field).
  if (value == Cp437GlyphsToUtf8(TextOf(config, field))) return "";
  std::string refused;
  const auto text = Utf8GlyphsToCp437(value, refused);
  if (!text) return "the code page of the board (437 with the Nordic letters of 865) lacks " + refused;
  // Checked after conversion, so the limit is in code page bytes, not UTF-8 ones.
  if (text->size() > TextMax(field)) return "at most " + std::to_string(TextMax(field)) + " characters";
  if (*text == TextOf(config, field)) return "";
  if (IsFlag(field)) config.SetFlagDescription(field.bank, field.bit, *text);
  else config.SetQuestionnaireFile(*text);
  return "";
}

}  // namespace

// The static vector is filled once and not changed afterwards, so pointers from FindConfigField
// stay good for the program's run.
const std::vector<ConfigField>& ConfigFields() {
  static const std::vector<ConfigField> kFields = MakeFields();
  return kFields;
}

const ConfigField* FindConfigField(std::string_view key) {
  for (const auto& field : ConfigFields()) {
    if (field.key == key) return &field;
  }
  return nullptr;
}

std::string FieldValue(const ProgramConfig& config, const ConfigField& field) {
  switch (field.kind) {
    case FieldKind::Text: return Cp437GlyphsToUtf8(TextOf(config, field));
    case FieldKind::Number: return std::to_string(config.UpgradeLevel());
    // Printed as a plain number, so a border above 7 is listed as it stands.
    case FieldKind::Border: return std::to_string(config.Col(field.colour));
    case FieldKind::Colour: return ColourWords(config.Col(field.colour));
  }
  return {};
}

std::string SetFieldValue(ProgramConfig& config, const ConfigField& field, std::string_view value) {
  switch (field.kind) {
    case FieldKind::Text: return SetText(config, field, value);
    case FieldKind::Number: {
      const auto number = Number(value);
      // Without the limit the cast would wrap: 65536 would be stored as 0.
      if (!number || *number > 65535) return "a security level is a number 0-65535";
      config.SetUpgradeLevel(static_cast<std::uint16_t>(*number));
      return "";
    }
    case FieldKind::Border: {
      const auto number = Number(value);
      if (!number || *number > 255) return "the border is a colour 0-7, or a number up to 255 that leaves it as it is";
      config.SetCol(field.colour, static_cast<std::uint8_t>(*number));
      return "";
    }
    case FieldKind::Colour: {
      std::string why;
      const auto attr = ParseColour(value, why);
      if (!attr) return why;
      config.SetCol(field.colour, *attr);
      return "";
    }
  }
  return {};
}

std::string ApplyAssignment(ProgramConfig& config, std::string_view assignment) {
  // The first equals sign splits, so a value may contain more of them.
  const std::size_t eq = assignment.find('=');
  if (eq == std::string_view::npos) return "'" + std::string(assignment) + "': a setting is KEY=VALUE";
  const std::string key(Trimmed(assignment.substr(0, eq)));
  const ConfigField* field = FindConfigField(key);
  if (field == nullptr) return "unknown key '" + key + "' (orv-setup --list shows the keys)";
  // Trimming goes before unquoting: blanks around the quotes are dropped, those inside are kept.
  const std::string why = SetFieldValue(config, *field, Unquoted(Trimmed(assignment.substr(eq + 1))));
  return why.empty() ? "" : key + ": " + why;
}

std::string ListFields(const ProgramConfig& config) {
  std::string list;
  for (const auto& field : ConfigFields()) list += field.key + " = " + Quoted(FieldValue(config, field)) + "\n";
  return list;
}

}  // namespace orv
