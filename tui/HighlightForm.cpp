/*
 * Runs a loop in which each pass edits one field and the key that ended the edit chooses the next.
 * A key filter shared by all the fields decides what reaches EditLine and keeps the insert mode.
 * The edits change the texts in the caller's vector directly, so Esc ends the form without undoing
 * anything.
 */
#include "tui/HighlightForm.h"

#include <optional>
#include <utility>

#include "tui/Keyboard.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// Shift-Tab reads as character 0 and the Tab key's scan code.
constexpr std::uint8_t kShiftTab = scan::kTab;

// Characters and scan codes share this one set of bytes, and the loop below tells them apart by
// value alone.
const CharSet& FormTerminators() {
  static const CharSet s = Chars({13, 9, 27, scan::kF1, scan::kDown, scan::kCtrlRight, scan::kUp, scan::kCtrlLeft,
                                  kShiftTab, kClickTerminator});
  return s;
}

// Extended keys by scan code.
bool IsNextKey(std::uint8_t t) { return t == scan::kDown || t == scan::kCtrlRight; }
bool IsPreviousKey(std::uint8_t t) { return t == scan::kUp || t == scan::kCtrlLeft || t == kShiftTab; }

void WriteField(WindowStack& w, const HighlightFormField& f, std::uint8_t attr) {
  w.SetTextAttr(attr);
  w.MoveCursor(f.row, f.column);
  w.Write(f.text);
}

}  // namespace

// Needs at least one field: the first is used without a test, and the wrapping divides by their
// number.
void RunHighlightForm(Tui& ui, std::vector<HighlightFormField>& fields, const HighlightFormOptions& options) {
  WindowStack& w = ui.windows;
  const std::uint8_t windowAttr = w.current().textAttr;
  const CursorShape normalCursor = ui.screen.cursorShape();
  for (const HighlightFormField& f : fields) WriteField(w, f, options.inactiveAttr);

  bool insert = true;
  // Returns true to let a key through. The key comes by reference, so the editor sees the
  // upper-cased character: a typed "a" is tested and entered as "A". Enter, Tab and Esc pass
  // whether the allowed set has them or not.
  const KeyFilter filter = [&](Key& key) {
    if (key.ch == kStuffedInsert) key = Key{0, scan::kIns};
    if (key.ch != 0) {
      if (key.ch == 13 || key.ch == 9 || key.ch == 27) return true;
      key.ch = UpCaseChar(key.ch);
      if (options.allowed.test(key.ch)) return true;
    } else if (key.scan == scan::kIns) {
      insert = !insert;
      return true;
    } else if (key.scan == scan::kLeft || key.scan == scan::kRight || key.scan == scan::kF1 ||
               IsNextKey(key.scan) || IsPreviousKey(key.scan)) {
      return true;
    }
    SoundEffect(ui.console, SoundKind::Beep);
    return false;
  };

  std::size_t current = 0;
  int start = 1;  // where the next edit starts: 1, where help was asked for, or the cell clicked
  for (;;) {
    HighlightFormField& f = fields[current];
    if (options.onEnterField) options.onEnterField(current);
    w.SetTextAttr(options.messageAttr);
    w.MoveCursor(f.row + 1, f.column);
    w.Write(options.message);
    ui.screen.SetCursorShape(normalCursor);
    w.SetTextAttr(options.activeAttr);
    // The exchange uses start up: a position left by help or a click serves one edit, and later
    // ones begin at 1 again.
    const EditResult r =
        EditLine(ui, f.text, f.row, f.column, f.width, std::exchange(start, 1), insert, options.allowed,
                 FormTerminators(), filter, CursorReach::InsideTheField);
    WriteField(w, f, options.inactiveAttr);
    w.SetTextAttr(windowAttr);
    // Blanks wipe the message before the form moves on, so the row below a field must be free for
    // the message's length.
    w.MoveCursor(f.row + 1, f.column);
    w.Write(std::string(options.message.size(), ' '));
    if (r.terminator == 27) break;
    if (r.terminator == 13 || r.terminator == 9 || IsNextKey(r.terminator)) current = (current + 1) % fields.size();
    else if (IsPreviousKey(r.terminator)) current = (current + fields.size() - 1) % fields.size();
    else if (r.terminator == scan::kF1) {
      start = r.position;
      if (options.onHelp) options.onHelp();
    }
    // The field hit becomes the current one; without a hit, the choice made by the key above
    // stands.
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (const std::optional<int> at = ClickInField(r, fields[i].row, fields[i].column, fields[i].width, fields[i].text)) {
        current = i;
        start = *at;
      }
    }
  }
  w.SetTextAttr(windowAttr);
}

}  // namespace orv
