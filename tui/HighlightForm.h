#pragma once
// The highlight form: fixed-width fields edited one at a time with EditLine,
// the active one in its own attribute with a message on the row below it,
// the others in the inactive attribute (the flags editor's form). Unlike
// the record form (screens/RecordForm) it knows no record or help context
// and reports no change; it filters every key. Typed
// characters are upper-cased and must be in the form's allowed set; every
// key the form has no use for is refused with a beep, Backspace, Del, Home
// and End included. The form starts in insert mode; Ins (or the character
// D2h, which a caller can stuff into the keyboard) switches between insert
// and overwrite for the rest of the form.
//
//   next field      Enter, Tab, Ctrl-cursor-right, cursor down (the last wraps to the first)
//   previous field  Shift-Tab, Ctrl-cursor-left, cursor up (the first wraps to the last)
//   inside a field  cursor left, cursor right (the cursor stays on the field's characters)
//   a click         the field clicked, at the cell clicked
//   F1              the form's help; the same field again, at the same position
//   Esc             ends the form
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tui/LineEditor.h"

namespace orv {

// The character a stuffed Insert key arrives as.
inline constexpr std::uint8_t kStuffedInsert = 0xD2;

struct HighlightFormField {
  int row;  // of the output region
  int column;
  int width;
  std::string text;  // never longer than width
};

struct HighlightFormOptions {
  std::uint8_t activeAttr;    // the field being edited
  std::uint8_t inactiveAttr;  // the other fields
  CharSet allowed;            // after upper-casing
  std::string message;        // shown on the row below the active field, from its column
  std::uint8_t messageAttr;
  std::function<void(std::size_t field)> onEnterField;
  std::function<void()> onHelp;
};

// Runs the form from the first field until Esc; the texts of the fields are
// the result.
void RunHighlightForm(Tui& ui, std::vector<HighlightFormField>& fields, const HighlightFormOptions& options);

}  // namespace orv
