#pragma once
// The record form: the edit loop of the windows that edit a record's fields
// and then ask whether to save (record editor, special parameters, calls
// made to system). One EditLine per field, Enter and cursor down to the next
// field (wrapping), cursor up to the previous one, Home and End the same
// field again, a click the field clicked, F1 the window's help, Esc leaves; the result tells whether a
// text changed. Fields keep the window's attributes (the highlight form in
// tui/HighlightForm is the one that colours its active field).
#include <functional>
#include <string>
#include <vector>

#include "session/Session.h"
#include "tui/LineEditor.h"

namespace orv {

struct RecordFormField {
  int row;  // output-region coordinates of the field's first cell
  int column;
  int maxLength;
  const CharSet* allowedChars;
  std::string text;
};

enum class UpOnFirstField { WrapToLast, Stay };

// Edits the fields, from the first, until Esc, with the cursor shown; true
// when an edit changed a text. A text longer than its field (a stored value
// the field was not made for) is edited in a field as wide as the text, so
// that it is shown whole. afterEdit, when given, runs after every edit with
// the index of the field just edited, for windows that draw around fields.
// F1 in a form: the help page of the context, with the cursor hidden while
// it shows; keys typed during the help are dropped and the current attribute
// stays the field's.
void ShowFormHelp(Session& s, HelpTopic help);

bool RunRecordForm(Session& s, std::vector<RecordFormField>& fields, HelpTopic help, UpOnFirstField up,
             const std::function<void(std::size_t)>& afterEdit = {});

}  // namespace orv
