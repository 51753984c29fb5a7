/*
 * Lets the user edit one line of text in a fixed-width field, key by key, until a key or click
 * from the caller's terminator set ends the edit. One CharSet says which characters may be typed,
 * another which keys stop the loop, the latter mixing plain characters and scan codes. Positions
 * are 1-based: position p is text[p - 1], shown in cell column + p - 1. Changes go straight into
 * the caller's string, and Esc does not undo them.
 */
#include "tui/LineEditor.h"

#include <algorithm>

#include "tui/Keyboard.h"

namespace orv {

namespace {

constexpr char kPad = '\xB0';

void ErrorBuzz(Tui& ui) { ui.console.Sound(Signal::Buzz); }

bool IsPlainTerminator(std::uint8_t ch) { return ch == 27 || ch == 13 || ch == 10 || ch == 9; }

}  // namespace

CharSet CharRange(std::uint8_t first, std::uint8_t last) {
  CharSet set;
  // The counter is wider than std::uint8_t so that a range ending at 255 still terminates.
  for (unsigned c = first; c <= last; ++c) set.set(c);
  return set;
}

CharSet Chars(std::initializer_list<std::uint8_t> chars) {
  CharSet set;
  for (const auto c : chars) set.set(c);
  return set;
}

namespace allowed {
const CharSet& Digits() {
  static const CharSet s = CharRange('0', '9');
  return s;
}
const CharSet& DigitsMinus() {
  static const CharSet s = Digits() | Chars({'-'});
  return s;
}
const CharSet& DigitsColon() {
  static const CharSet s = Digits() | Chars({':'});
  return s;
}
const CharSet& Printable() {
  static const CharSet s = CharRange(32, 126);
  return s;
}
const CharSet& AllChars() {
  static const CharSet s = CharRange(32, 254);
  return s;
}
const CharSet& WordChars() {
  static const CharSet s = CharRange('a', 'z') | CharRange('A', 'Z') | Digits() | Chars({'_'});
  return s;
}
const CharSet& FlagChars() {
  static const CharSet s = Chars({'-', 'X', 'x'});
  return s;
}
}  // namespace allowed

namespace terminators {
const CharSet& EnterEsc() {
  static const CharSet s = Chars({13, 27});
  return s;
}
const CharSet& EnterEscF1() {
  static const CharSet s = Chars({13, 27, scan::kF1});
  return s;
}
const CharSet& Form() {
  static const CharSet s =
      Chars({13, 27, scan::kF1, scan::kHome, scan::kUp, scan::kEnd, scan::kDown, kClickTerminator});
  return s;
}
const CharSet& EnterEscF1F10UpDown() {
  static const CharSet s = Chars({13, 27, scan::kF1, scan::kF10, scan::kUp, scan::kDown});
  return s;
}
}  // namespace terminators

std::optional<int> ClickInField(const EditResult& result, int row, int column, int width, const std::string& text) {
  if (result.terminator != kClickTerminator || result.click.row != row || result.click.column < column ||
      result.click.column >= column + width) {
    return std::nullopt;
  }
  // With column 10, width 8 and text "abc", a press in column 11 gives 2; one in column 16 gives
  // min(7, 4) = 4, just past the text.
  return std::min(result.click.column - column + 1, static_cast<int>(text.size()) + 1);
}

// startPos must lie between 1 and one past the text, since string offsets are computed from it.
EditResult EditLine(Tui& ui, std::string& text, int row, int column, int maxLength, int startPos, bool insertMode,
                    const CharSet& allowedChars, const CharSet& terminatorKeys, const KeyFilter& filter,
                    CursorReach reach, const TextFollower& follower) {
  WindowStack& w = ui.windows;
  Screen& screen = ui.screen;
  const std::string original = text;
  const CursorShape remembered = screen.cursorShape();
  bool insert = insertMode;
  if (insert) screen.SetCursorShape(CursorShape::Block);

  const auto length = [&] { return static_cast<int>(text.size()); };
  // Rewrites the text from pos to its end, then adds filler cells; after a deletion one pad covers
  // the cell the text gave up.
  const auto writeFrom = [&](int pos, int pads) {
    w.MoveCursor(row, column + pos - 1);
    w.Write(text.substr(static_cast<std::size_t>(pos - 1)) + std::string(static_cast<std::size_t>(pads), kPad));
  };
  writeFrom(1, maxLength - length());

  const CtrlZ ctrlZ = allowedChars.test(kSuspendChar) ? CtrlZ::IsText : CtrlZ::Suspends;
  const int lastPos = reach == CursorReach::InsideTheField ? maxLength : maxLength + 1;
  int pos = startPos;
  EditResult result;
  std::string followed = text;
  while (result.terminator == 0) {
    // The text passed in is not reported. A later change is reported here before the next read, as
    // no key both changes the text and ends the edit.
    if (follower && text != followed) {
      followed = text;
      follower(text);
    }
    // The branches below may step past the limit: in a 3-cell field with InsideTheField, typing at
    // position 3 sets pos to 4, and this brings it back to 3.
    pos = std::min(pos, lastPos);
    w.MoveCursor(row, column + pos - 1);
    Key key = ui.keyboard.ReadKeyCodes(ctrlZ, Pasted::IsText, Mouse::Taken);
    // Mouse reports are dealt with ahead of the filter, which therefore never sees them.
    if (key.IsMouse()) {
      if (!key.IsLeftPress()) continue;
      const EditResult click{kClickTerminator, false, w.InRegion(key.mouse.row, key.mouse.column)};
      if (const std::optional<int> at = ClickInField(click, row, column, maxLength, text)) {
        pos = *at;
      } else if (terminatorKeys.test(kClickTerminator)) {
        result = click;
      }
      continue;
    }
    ui.console.Sound(Signal::Click);
    if (filter && !filter(key)) continue;
    if (key.ch != 0) {
      const std::uint8_t ch = key.ch;
      if (IsPlainTerminator(ch)) {
        if (terminatorKeys.test(ch)) result.terminator = ch;
        else ErrorBuzz(ui);
      } else if (ch == 8) {
        if (pos == 1) {
          ErrorBuzz(ui);
        } else {
          // With "abcd" and pos 3 this removes the 'b'; pos becomes 2, and "cd" plus one pad is
          // written from there.
          text.erase(static_cast<std::size_t>(pos - 2), 1);
          --pos;
          writeFrom(pos, 1);
        }
      } else if (ch == 127) {
        if (pos <= length()) {
          w.MoveCursor(row, column + pos - 1);
          // The filler goes out before the erase because its length is counted from the text still
          // present.
          w.Write(std::string(static_cast<std::size_t>(length() - pos + 1), kPad));
          text.erase(static_cast<std::size_t>(pos - 1));
        }
      } else if (!allowedChars.test(ch) || pos > maxLength) {
        ErrorBuzz(ui);
      } else if (pos > length()) {
        text.push_back(static_cast<char>(ch));
        writeFrom(pos, 0);
        ++pos;
      } else if (insert) {
        if (length() < maxLength) {
          text.insert(static_cast<std::size_t>(pos - 1), 1, static_cast<char>(ch));
          writeFrom(pos, 0);
          ++pos;
        } else {
          ErrorBuzz(ui);
        }
      } else {
        text[static_cast<std::size_t>(pos - 1)] = static_cast<char>(ch);
        writeFrom(pos, 0);
        ++pos;
      }
      continue;
    }
    // Tested before the editing keys, so a scan code in the set ends the edit even when the switch
    // has a case for it.
    if (terminatorKeys.test(key.scan)) {
      result.terminator = key.scan;
      continue;
    }
    switch (key.scan) {
      case scan::kLeft:
        if (pos > 1) --pos;
        break;
      case scan::kRight:
        if (pos <= length()) ++pos;
        break;
      case scan::kCtrlLeft: pos = 1; break;
      case scan::kCtrlRight: pos = length() + 1; break;
      case scan::kDel:
        if (pos > length()) {
          ErrorBuzz(ui);
        } else {
          text.erase(static_cast<std::size_t>(pos - 1), 1);
          writeFrom(pos, 1);
        }
        break;
      case scan::kIns:
        insert = !insert;
        screen.SetCursorShape(insert ? CursorShape::Block : remembered);
        break;
      default: ErrorBuzz(ui); break;
    }
  }
  writeFrom(1, 0);
  // Continues where writeFrom left the cursor, turning the remaining filler into blanks.
  w.Write(std::string(static_cast<std::size_t>(maxLength - length()), ' '));
  // Compares contents, so typing a character and deleting it again counts as unchanged.
  result.changed = text != original;
  result.position = pos;
  return result;
}

}  // namespace orv
