#include "screens/RecordForm.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "tui/Keyboard.h"

namespace orv {

void ShowFormHelp(Session& s, HelpTopic help) {
  Tui& ui = s.ui;
  ui.screen.HideCursor();
  s.Help(help);
  ui.keyboard.FlushKeyboard();
  ui.screen.ShowCursor();
}

bool RunRecordForm(Session& s, std::vector<RecordFormField>& fields, HelpTopic help, UpOnFirstField up,
             const std::function<void(std::size_t)>& afterEdit) {
  Tui& ui = s.ui;
  const std::size_t count = fields.size();
  std::size_t current = 0;
  bool modified = false;
  int start = 1;
  const auto width = [](const RecordFormField& f) { return std::max(f.maxLength, static_cast<int>(f.text.size())); };
  ui.screen.ShowCursor();
  for (;;) {
    RecordFormField& field = fields[current];
    const EditResult result = EditLine(ui, field.text, field.row, field.column, width(field),
                                       std::exchange(start, 1), true, *field.allowedChars, terminators::Form());
    if (result.changed) modified = true;
    if (afterEdit) afterEdit(current);
    switch (result.terminator) {
      case 27:
        ui.screen.HideCursor();
        return modified;
      case 13:
      case scan::kDown:
        current = (current + 1) % count;
        break;
      case scan::kUp:
        if (current > 0) --current;
        else if (up == UpOnFirstField::WrapToLast) current = count - 1;
        break;
      case scan::kF1: ShowFormHelp(s, help); break;
      case kClickTerminator:  // the field clicked, at the cell clicked
        for (std::size_t i = 0; i < count; ++i) {
          const RecordFormField& f = fields[i];
          if (const std::optional<int> at = ClickInField(result, f.row, f.column, width(f), f.text)) {
            current = i;
            start = *at;
          }
        }
        break;
      default:  // Home, End
        break;
    }
  }
}

}  // namespace orv
