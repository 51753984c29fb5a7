#include "platform/KeyDecoder.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/Cp437.h"

namespace orv {

namespace {

constexpr char kEsc = 0x1B;
// A control sequence whose final byte is not among its first this many bytes
// is dropped, those bytes only.
constexpr std::size_t kLongestSequence = 64;
// Bracketed paste: the terminal sends the pasted text between these.
constexpr std::uint32_t kPasteStartCode = 200;
constexpr std::string_view kPasteEnd = "\x1b[201~";
// An X10 mouse report: CSI M and three bytes (buttons, column, row), each
// the number plus 32.
constexpr std::size_t kX10MouseLength = 6;
constexpr std::uint32_t kX10Offset = 32;
// The bits of a mouse report's button number: the button (3: released, in
// the X10 form), the modifiers, a motion, the wheel, the extra buttons.
constexpr std::uint32_t kMouseButtonBits = 3, kMouseReleased = 3;
constexpr std::uint32_t kMouseShift = 4, kMouseAlt = 8, kMouseCtrl = 16;
constexpr std::uint32_t kMouseMotion = 32, kMouseWheel = 64, kMouseExtraButtons = 128;

Modifiers operator|(Modifiers a, Modifiers b) { return {a.shift || b.shift, a.alt || b.alt, a.ctrl || b.ctrl}; }

// The keys of the CSI n ~ sequences (VT220, xterm, rxvt, the Linux console,
// PuTTY, tmux). F13..F20 are what these terminals send for Shift-F3..F10.
struct TildeKey {
  int code;
  NamedKey key;
  // Shift is added to whatever modifiers the sequence itself carries.
  bool shifted;
};
constexpr TildeKey kTildeKeys[] = {
    {1, NamedKey::Home, false},    {2, NamedKey::Insert, false},  {3, NamedKey::Delete, false},
    {4, NamedKey::End, false},     {5, NamedKey::PageUp, false},  {6, NamedKey::PageDown, false},
    {7, NamedKey::Home, false},    {8, NamedKey::End, false},     {11, NamedKey::F1, false},
    {12, NamedKey::F2, false},     {13, NamedKey::F3, false},     {14, NamedKey::F4, false},
    {15, NamedKey::F5, false},     {17, NamedKey::F6, false},     {18, NamedKey::F7, false},
    {19, NamedKey::F8, false},     {20, NamedKey::F9, false},     {21, NamedKey::F10, false},
    {23, NamedKey::F11, false},    {24, NamedKey::F12, false},    {25, NamedKey::F3, true},
    {26, NamedKey::F4, true},      {28, NamedKey::F5, true},      {29, NamedKey::F6, true},
    {31, NamedKey::F7, true},      {32, NamedKey::F8, true},      {33, NamedKey::F9, true},
    {34, NamedKey::F10, true},
};

// The final letters of CSI and SS3 sequences.
struct LetterKey {
  char final;
  NamedKey key;
};
constexpr LetterKey kLetterKeys[] = {
    {'A', NamedKey::Up},     {'B', NamedKey::Down},    {'C', NamedKey::Right},  {'D', NamedKey::Left},
    {'E', NamedKey::Center}, {'G', NamedKey::Center},  {'F', NamedKey::End},    {'H', NamedKey::Home},
    {'P', NamedKey::F1},     {'Q', NamedKey::F2},      {'R', NamedKey::F3},     {'S', NamedKey::F4},
    {'M', NamedKey::PadEnter},
    // the keypad in application mode
    {'j', NamedKey::PadTimes}, {'k', NamedKey::PadPlus}, {'m', NamedKey::PadMinus}, {'n', NamedKey::PadPoint},
    {'o', NamedKey::PadDivide}, {'p', NamedKey::Pad0},   {'q', NamedKey::Pad1},     {'r', NamedKey::Pad2},
    {'s', NamedKey::Pad3},      {'t', NamedKey::Pad4},   {'u', NamedKey::Pad5},     {'v', NamedKey::Pad6},
    {'w', NamedKey::Pad7},      {'x', NamedKey::Pad8},   {'y', NamedKey::Pad9},
};

// The table serves both CSI and SS3, so a letter that means something else in one of them has to
// be handled before this lookup.
std::optional<NamedKey> LetterKeyOf(char final) {
  for (const LetterKey& k : kLetterKeys)
    if (k.final == final) return k.key;
  return std::nullopt;
}

// rxvt's shifted arrows (CSI a..d) and Ctrl-arrows (SS3 a..d).
std::optional<NamedKey> RxvtArrow(char final) {
  switch (final) {
    case 'a': return NamedKey::Up;
    case 'b': return NamedKey::Down;
    case 'c': return NamedKey::Right;
    case 'd': return NamedKey::Left;
    default: return std::nullopt;
  }
}

// The kitty keyboard protocol's codes of keys that are no character.
constexpr std::uint32_t kKittyEnter = 13, kKittyTab = 9, kKittyBackspace = 127, kKittyEscape = 27;
constexpr std::uint32_t kKittyPad0 = 57399;
constexpr std::uint32_t kKittyLeftCtrl = 57442, kKittyLeftAlt = 57443;
constexpr std::uint32_t kKittyRightCtrl = 57448, kKittyRightAlt = 57449;
constexpr std::uint32_t kKittyReleased = 3;

std::optional<NamedKey> KittyNamedKey(std::uint32_t code) {
  switch (code) {
    case kKittyEnter: return NamedKey::Enter;
    case kKittyTab: return NamedKey::Tab;
    case kKittyBackspace: return NamedKey::Backspace;
    case kKittyEscape: return NamedKey::Escape;
    case 57409: return NamedKey::PadPoint;
    case 57410: return NamedKey::PadDivide;
    case 57411: return NamedKey::PadTimes;
    case 57412: return NamedKey::PadMinus;
    case 57413: return NamedKey::PadPlus;
    case 57414: return NamedKey::PadEnter;
    case 57417: return NamedKey::Left;
    case 57418: return NamedKey::Right;
    case 57419: return NamedKey::Up;
    case 57420: return NamedKey::Down;
    case 57421: return NamedKey::PageUp;
    case 57422: return NamedKey::PageDown;
    case 57423: return NamedKey::Home;
    case 57424: return NamedKey::End;
    case 57425: return NamedKey::Insert;
    case 57426: return NamedKey::Delete;
    case 57427: return NamedKey::Center;
    default: break;
  }
  // The ten digit codes run on from kKittyPad0, and the cast needs Pad0 to Pad9 to be consecutive
  // in NamedKey too: 57404 is five past the start and gives Pad5.
  if (code >= kKittyPad0 && code < kKittyPad0 + 10)
    return static_cast<NamedKey>(static_cast<int>(NamedKey::Pad0) + static_cast<int>(code - kKittyPad0));
  return std::nullopt;
}

// Modifiers count for ASCII only. A character beyond it becomes its code page 437 byte with scan
// code 0, and one the code page lacks gives no key.
std::optional<Key> CharacterKey(char32_t ch, Modifiers mods) {
  if (ch < 0x80) return BiosKeyOfChar(ch, mods);
  if (const auto byte = UnicodeToCp437(ch)) return Key{*byte, 0};
  return std::nullopt;
}

}  // namespace

// What decoding the front of the input gave: the bytes it took and the keys
// (none for a sequence that is no key), or that more bytes are needed.
struct KeyDecoder::Decoded {
  // Counted from the front of the text the decoder was given; it stays 0 while needMore is set, as
  // nothing may be consumed yet.
  std::size_t length = 0;
  bool needMore = false;
  std::vector<Key> keys;

  static Decoded More() { return {0, true, {}}; }
  static Decoded Skip(std::size_t n) { return {n, false, {}}; }
  // Without a key the bytes are still consumed, so input that maps to nothing cannot block what
  // follows it.
  static Decoded Of(std::size_t n, std::optional<Key> key) {
    Decoded d{n, false, {}};
    if (key) d.keys.push_back(*key);
    return d;
  }
};

// The parameters of a control sequence: fields separated by ';', each of
// sub-parameters separated by ':'; an omitted number is 0.
struct KeyDecoder::Parameters {
  std::vector<std::vector<std::uint32_t>> fields;

  // A field or sub-parameter that was not sent reads as 0, the same as an omitted number, so
  // callers need no bounds checks.
  std::uint32_t Get(std::size_t field, std::size_t sub = 0) const {
    if (field >= fields.size() || sub >= fields[field].size()) return 0;
    return fields[field][sub];
  }
  Modifiers Mods(std::size_t field = 1) const { return ModifiersFromParameter(static_cast<int>(Get(field))); }
  // The event type is the second sub-parameter of the modifier field: in "1;5:3" the 3 marks a
  // release.
  bool Released(std::size_t field = 1) const { return Get(field, 1) == kKittyReleased; }

  // "1;5:3" gives {{1}, {5, 3}}, and empty text gives {{0}}. There is thus at least one field with
  // one number in it, which back() here and the last-field lookup in DecodeSs3 rely on.
  static Parameters Parse(std::string_view text) {
    Parameters p;
    p.fields.emplace_back(1, 0);
    for (char c : text) {
      if (c == ';') {
        p.fields.emplace_back(1, 0);
      } else if (c == ':') {
        p.fields.back().push_back(0);
      } else if (c >= '0' && c <= '9') {
        std::uint32_t& n = p.fields.back().back();
        // The cap at the highest Unicode code point also keeps the next multiplication by ten
        // within 32 bits, however many digits arrive.
        n = std::min<std::uint32_t>(n * 10 + static_cast<std::uint32_t>(c - '0'), 0x10FFFF);
      }
    }
    return p;
  }
};

KeyDecoder::KeyDecoder(KeyDecoderOptions options) : options_(options) {}

// Each new piece of input restarts the delay, so a sequence arriving in slow pieces is given up
// only after a full delay of silence.
void KeyDecoder::Feed(std::string_view bytes, std::int64_t nowMs) {
  if (bytes.empty()) return;
  pending_.append(bytes);
  lastByteMs_ = nowMs;
  Drain(false);
}

void KeyDecoder::Tick(std::int64_t nowMs) {
  if (!pending_.empty() && nowMs - lastByteMs_ >= options_.escDelayMs) Drain(true);
}

// With the last byte at 1000, a delay of 40 and the time now 1015, the result is 25; once overdue
// it is 0, not negative, because -1 means that nothing is waiting.
int KeyDecoder::MsUntilDue(std::int64_t nowMs) const {
  if (pending_.empty()) return -1;
  return static_cast<int>(std::max<std::int64_t>(0, lastByteMs_ + options_.escDelayMs - nowMs));
}

// Call only when HasKey() is true: front() of an empty deque is undefined.
Key KeyDecoder::PopKey() {
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

// The Esc key is looked up just as the decoder produces it without modifiers, so that the
// comparison finds it in the queue; Esc with Alt is searched for only if it maps to the same key.
bool KeyDecoder::TakeEscape() {
  const Key escape = BiosKeyOf(NamedKey::Escape, {}).value_or(Key{27, 0x01});
  return std::erase(keys_, escape) > 0;
}

ShiftState KeyDecoder::Held() const { return {leftAlt_ || rightAlt_, leftCtrl_ || rightCtrl_}; }

void KeyDecoder::Drain(bool force) {
  while (!pending_.empty()) {
    if (pasting_) {
      // pasting_ still set afterwards means the end mark has not come, so the loop stops and
      // waits. Otherwise the bytes behind the mark are decoded as ordinary input in the next
      // round.
      DrainPaste(force);
      if (pasting_) break;
      continue;
    }
    const Decoded d = DecodeAt(pending_, force, false);
    if (d.needMore) break;
    keys_.insert(keys_.end(), d.keys.begin(), d.keys.end());
    // At least one byte goes in each round, so the loop ends even if a decoder reports length 0.
    pending_.erase(0, std::max<std::size_t>(d.length, 1));
  }
}

// The pasted text up to the end mark, or as far as it can be told from the
// start of an end mark still to come.
void KeyDecoder::DrainPaste(bool force) {
  const std::size_t end = pending_.find(kPasteEnd);
  std::size_t textEnd = end;
  if (end == std::string::npos) {
    textEnd = pending_.size();
    if (!force) {
      // Looks for the longest tail that could begin the end mark and holds it back. With "abc" ESC
      // "[2" pending, the last three bytes match and textEnd becomes 3. With force nothing is held
      // back, and such a tail is read as text.
      for (std::size_t n = std::min(kPasteEnd.size() - 1, pending_.size()); n > 0; --n) {
        if (kPasteEnd.starts_with(std::string_view(pending_).substr(pending_.size() - n))) {
          textEnd -= n;
          break;
        }
      }
    }
  }
  std::size_t i = 0;
  while (i < textEnd) {
    // Once the end mark is found, a character cut off before it can never be completed, so it is
    // forced rather than waited for.
    const Decoded d = DecodePasted(std::string_view(pending_).substr(i, textEnd - i), force || end != std::string::npos);
    if (d.needMore) break;
    for (Key key : d.keys) {
      key.pasted = true;
      keys_.push_back(key);
    }
    i += std::max<std::size_t>(d.length, 1);
  }
  if (end != std::string::npos) {
    pending_.erase(0, end + kPasteEnd.size());
    pasting_ = false;
  } else {
    // Only what was decoded goes; a character still incomplete and a possible start of the end
    // mark stay for the next call.
    pending_.erase(0, i);
  }
}

// One character of pasted text; control bytes are dropped.
KeyDecoder::Decoded KeyDecoder::DecodePasted(std::string_view s, bool force) {
  const auto b = static_cast<unsigned char>(s[0]);
  // Line breaks and tabs are control bytes too, so pasting "a", CR, LF, "b" gives just the keys a
  // and b.
  if (b < 0x20 || b == 0x7F) return Decoded::Skip(1);
  if (b < 0x80) return Decoded::Of(1, BiosKeyOfChar(b, {}));
  return DecodeUtf8(s, force);
}

// altPrefix says that another ESC stood before this one. That ESC is not part of s; the caller
// adds it to the length.
KeyDecoder::Decoded KeyDecoder::DecodeAt(std::string_view s, bool force, bool altPrefix) {
  const Modifiers extra{false, altPrefix, false};
  if (s[0] != kEsc) return DecodeByte(s, force, extra);
  // A single ESC may be the Esc key or the start of a sequence, and only the passing of the delay
  // decides it.
  if (s.size() == 1) return force ? Named(1, NamedKey::Escape, extra, false) : Decoded::More();
  Decoded d;
  if (s[1] == '[' || s[1] == 'O') {
    d = s[1] == '[' ? DecodeCsi(s, extra) : DecodeSs3(s, extra);
    if (!d.needMore || !force) return d;
    // Nothing completed the sequence: ESC with one more byte is Alt with
    // that key; a longer fragment is dropped.
    if (s.size() == 2 && !altPrefix) return Decoded::Of(2, BiosKeyOfChar(static_cast<unsigned char>(s[1]), {false, true, false}));
    return Decoded::Skip(s.size());
  }
  if (s[1] == kEsc) {
    // ESC ESC [ ... is Alt with a cursor or function key; otherwise two Escs.
    if (s.size() == 2 && !force) return Decoded::More();
    if (s.size() > 2 && (s[2] == '[' || s[2] == 'O')) {
      // For ESC ESC [ A the inner call sees ESC [ A, takes three bytes with Alt, and the outer ESC
      // makes it four. The inner call goes straight to the sequence branch, so the recursion is
      // one level deep.
      d = DecodeAt(s.substr(1), force, true);
      if (!d.needMore) d.length += 1;
      return d;
    }
    // Only the first ESC is consumed. The second is decoded in Drain's next round and can still
    // turn the key after it into Alt: ESC ESC x gives Esc, then Alt-x.
    return Named(1, NamedKey::Escape, extra, false);
  }
  // ESC x becomes Alt-x with length 1 + 1. A character beyond ASCII keeps its bytes together here
  // but loses the Alt, as DecodeUtf8 takes no modifiers.
  d = DecodeByte(s.substr(1), force, {false, true, false});
  if (!d.needMore) d.length += 1;
  return d;
}

KeyDecoder::Decoded KeyDecoder::Named(std::size_t length, NamedKey key, Modifiers mods, bool fromSequence) const {
  // Modifiers carried by the sequence win over the ambient ones; keys that came as single bytes do
  // not take the ambient ones at all.
  if (fromSequence && mods == Modifiers{}) mods = ambient_;
  return Decoded::Of(length, BiosKeyOf(key, mods));
}

KeyDecoder::Decoded KeyDecoder::DecodeByte(std::string_view s, bool force, Modifiers mods) {
  const auto b = static_cast<unsigned char>(s[0]);
  const Modifiers ctrl = mods | Modifiers{false, false, true};
  // Must come before the switch, which takes both 08h and 7Fh for Ctrl-Backspace: the one
  // configured as erase is picked out here and the other falls through.
  if (b == options_.erase) return Named(1, NamedKey::Backspace, mods, false);
  switch (b) {
    case 0x0D: return Named(1, NamedKey::Enter, mods, false);
    // Line feed is what Ctrl-J sends, but it is given as Ctrl-Enter, so it never reaches the
    // letter rule below.
    case 0x0A: return Named(1, NamedKey::Enter, ctrl, false);
    case 0x09: return Named(1, NamedKey::Tab, mods, false);
    case 0x08:
    case 0x7F: return Named(1, NamedKey::Backspace, ctrl, false);
    case 0x1B: return Named(1, NamedKey::Escape, mods, false);
    case 0x00: return Decoded::Of(1, BiosKeyOfChar('2', ctrl));
    case 0x1C: return Decoded::Of(1, BiosKeyOfChar('\\', ctrl));
    case 0x1D: return Decoded::Of(1, BiosKeyOfChar(']', ctrl));
    case 0x1E: return Decoded::Of(1, BiosKeyOfChar('6', ctrl));
    case 0x1F: return Decoded::Of(1, BiosKeyOfChar('-', ctrl));
    default: break;
  }
  // 01h gives Ctrl-A and 1Ah Ctrl-Z; the other control bytes were dealt with above.
  if (b < 0x20) return Decoded::Of(1, BiosKeyOfChar(static_cast<char32_t>('a' + b - 1), ctrl));
  if (b < 0x80) return Decoded::Of(1, BiosKeyOfChar(b, mods));
  if (options_.eightBitMeta) {
    const char low = static_cast<char>(b & 0x7F);
    // E1h becomes 61h, Alt-a. The low byte is below 80h, so the second call does not come back
    // here.
    return DecodeByte(std::string_view(&low, 1), force, mods | Modifiers{false, true, false});
  }
  return DecodeUtf8(s, force);
}

KeyDecoder::Decoded KeyDecoder::DecodeUtf8(std::string_view s, bool force) {
  const auto lead = static_cast<unsigned char>(s[0]);
  std::size_t length = 0;
  char32_t ch = 0;
  // C0h, C1h, F5h and above, and stray continuation bytes start no valid character; each is
  // dropped by itself.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, ch = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, ch = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, ch = lead & 0x07;
  } else {
    return Decoded::Skip(1);
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= s.size()) return force ? Decoded::Skip(i) : Decoded::More();
    const auto next = static_cast<unsigned char>(s[i]);
    // Only the bytes before the wrong one are dropped, so that it is decoded afresh: after C3h 41h
    // the A still arrives.
    if ((next & 0xC0) != 0x80) return Decoded::Skip(i);
    // Each continuation byte adds six bits: C3h A9h gives (3 << 6) | 29h = E9h, é.
    ch = (ch << 6) | (next & 0x3F);
  }
  return Decoded::Of(length, CharacterKey(ch, {}));
}

KeyDecoder::Decoded KeyDecoder::DecodeCsi(std::string_view s, Modifiers extra) {
  if (s.size() < 3) return Decoded::More();
  if (s[2] == '[') {
    // The Linux console's F1..F5: CSI [ A .. CSI [ E.
    if (s.size() < 4) return Decoded::More();
    if (s[3] >= 'A' && s[3] <= 'E')
      return Named(4, static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + (s[3] - 'A')), extra, true);
    return Decoded::Skip(4);
  }
  if (s[2] == 'M') {
    if (s.size() < kX10MouseLength) return Decoded::More();
    const auto byte = [&s](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i])); };
    if (byte(3) < kX10Offset || byte(4) <= kX10Offset || byte(5) <= kX10Offset) return Decoded::Skip(kX10MouseLength);
    return Report(kX10MouseLength, byte(3) - kX10Offset, byte(4) - kX10Offset, byte(5) - kX10Offset, false);
  }
  const std::size_t scanned = std::min(s.size(), kLongestSequence);
  std::size_t i = 2;
  const bool privateMarker = s[i] == '<' || s[i] == '=' || s[i] == '>' || s[i] == '?';
  if (privateMarker) ++i;
  const std::size_t paramsStart = i;
  while (i < scanned && s[i] >= 0x30 && s[i] <= 0x3F) ++i;
  const std::size_t paramsEnd = i;
  // '$' ends rxvt's shifted keys, so it is taken as a final byte here.
  while (i < scanned && s[i] >= 0x20 && s[i] <= 0x2F && s[i] != '$') ++i;
  if (i >= scanned) return scanned == kLongestSequence ? Decoded::Skip(scanned) : Decoded::More();
  const char final = s[i];
  if (!(final >= 0x40 && final <= 0x7E) && final != '$') return Decoded::Skip(i);
  const std::size_t length = i + 1;
  // SGR mouse reports: CSI < buttons ; column ; row, M pressed, m released.
  if (s[2] == '<' && paramsEnd == i && (final == 'M' || final == 'm')) {
    const Parameters p = Parameters::Parse(s.substr(paramsStart, paramsEnd - paramsStart));
    if (p.fields.size() != 3) return Decoded::Skip(length);
    return Report(length, p.Get(0), p.Get(1), p.Get(2), final == 'm');
  }
  // Replies to queries are no keys.
  if (privateMarker || paramsEnd != i) return Decoded::Skip(length);
  return ResolveCsi(length, final, Parameters::Parse(s.substr(paramsStart, paramsEnd - paramsStart)), extra);
}

// A press, a release or a turn of the wheel, when the options take them and
// it falls on the screen; motions and the extra buttons are dropped.
KeyDecoder::Decoded KeyDecoder::Report(std::size_t length, std::uint32_t buttons, std::uint32_t column,
                                       std::uint32_t row, bool released) const {
  if (!options_.mouse || (buttons & (kMouseMotion | kMouseExtraButtons)) != 0) return Decoded::Skip(length);
  MouseReport report;
  const std::uint32_t button = buttons & kMouseButtonBits;
  if (buttons & kMouseWheel) {
    if (button > 1) return Decoded::Skip(length);  // the wheel tilted sideways
    report.action = button == 0 ? MouseAction::WheelUp : MouseAction::WheelDown;
  } else if (released || button == kMouseReleased) {
    report.action = MouseAction::Release;
    report.button = button == kMouseReleased ? MouseButton::Unknown : static_cast<MouseButton>(button);
  } else {
    report.action = MouseAction::Press;
    report.button = static_cast<MouseButton>(button);
  }
  report.shift = (buttons & kMouseShift) != 0;
  report.alt = (buttons & kMouseAlt) != 0;
  report.ctrl = (buttons & kMouseCtrl) != 0;
  const std::int64_t screenRow = static_cast<std::int64_t>(row) - originRow_ + 1;
  const std::int64_t screenColumn = static_cast<std::int64_t>(column) - originColumn_ + 1;
  if (screenRow < 1 || screenRow > kScreenRows || screenColumn < 1 || screenColumn > kScreenCols) {
    return Decoded::Skip(length);
  }
  report.row = static_cast<int>(screenRow);
  report.column = static_cast<int>(screenColumn);
  return Decoded::Of(length, MouseInput(report));
}

KeyDecoder::Decoded KeyDecoder::ResolveCsi(std::size_t length, char final, const Parameters& p, Modifiers extra) {
  // Comes before the release test, because ResolveKitty needs release events to clear the held
  // modifiers.
  if (final == 'u') return ResolveKitty(length, p, extra);
  if (p.Released()) return Decoded::Skip(length);
  if (final == '~' && p.Get(0) == kPasteStartCode) {
    // Takes effect in Drain, which checks the flag before decoding the bytes after this mark.
    pasting_ = true;
    return Decoded::Skip(length);
  }
  // rxvt puts the modifier into the final byte: $ is Shift, ^ is Ctrl, @ is both. So CSI 3 ^ is
  // Ctrl-Delete, while CSI 25 ~ gets its Shift from the table and is Shift-F3.
  if (final == '~' || final == '$' || final == '^' || final == '@') {
    Modifiers mods = p.Mods();
    if (final == '$') mods.shift = true;
    if (final == '^') mods.ctrl = true;
    if (final == '@') mods.ctrl = mods.shift = true;
    const std::uint32_t code = p.Get(0);
    // xterm's modifyOtherKeys: CSI 27 ; modifiers ; character ~
    if (code == 27 && final == '~' && p.fields.size() >= 3)
      return Decoded::Of(length, CharacterKey(p.Get(2), p.Mods() | extra));
    for (const TildeKey& k : kTildeKeys) {
      if (static_cast<std::uint32_t>(k.code) != code) continue;
      if (k.shifted) mods.shift = true;
      return Named(length, k.key, mods | extra, true);
    }
    return Decoded::Skip(length);
  }
  if (final == 'Z') return Named(length, NamedKey::Tab, Modifiers{true, false, false} | extra, true);
  if (const auto arrow = RxvtArrow(final)) return Named(length, *arrow, Modifiers{true, false, false} | extra, true);
  // Has to precede the letter table, where M is the keypad's Enter, or a mouse click would press
  // Enter.
  if (final == 'M') return Decoded::Skip(length);  // rxvt's mouse report: CSI buttons ; column ; row M
  if (const auto key = LetterKeyOf(final)) return Named(length, *key, p.Mods() | extra, true);
  return Decoded::Skip(length);
}

KeyDecoder::Decoded KeyDecoder::ResolveKitty(std::size_t length, const Parameters& p, Modifiers extra) {
  const std::uint32_t code = p.Get(0);
  const Modifiers mods = p.Mods() | extra;
  const bool released = p.Released();
  const bool press = !released;
  // The modifier keys themselves return before the held flags are compared with the modifier
  // field, so the field of their own event cannot undo what was just set.
  switch (code) {
    case kKittyLeftCtrl: leftCtrl_ = press; return Decoded::Skip(length);
    case kKittyRightCtrl: rightCtrl_ = press; return Decoded::Skip(length);
    case kKittyLeftAlt: leftAlt_ = press; return Decoded::Skip(length);
    case kKittyRightAlt: rightAlt_ = press; return Decoded::Skip(length);
    default: break;
  }
  // Any other key event tells which modifiers are not held.
  if (!mods.ctrl) leftCtrl_ = rightCtrl_ = false;
  if (!mods.alt) leftAlt_ = rightAlt_ = false;
  // A release has corrected the held flags by now and must not give the key a second time.
  if (released) return Decoded::Skip(length);
  // The keypad and cursor codes lie inside the range dropped on the next line (57399 is E037h), so
  // they must be looked up first.
  if (const auto named = KittyNamedKey(code)) return Named(length, *named, mods, true);
  if (code >= 0xE000 && code <= 0xF8FF) return Decoded::Skip(length);  // other keys of no character
  // The text the key produced goes in as typed, unless Ctrl or Alt make it
  // a command key.
  if (p.fields.size() >= 3 && p.Get(2) != 0 && !mods.ctrl && !mods.alt) {
    Decoded d = Decoded::Skip(length);
    // The scan code is that of the key pressed, the character that of the text: CSI 97;2;65 u
    // gives A with the scan code found for a. Text beyond ASCII keeps scan code 0.
    const std::uint8_t scan = code < 0x80 ? BiosKeyOfChar(code, {}).value_or(Key{}).scan : 0;
    for (std::uint32_t ch : p.fields[2]) {
      if (auto key = CharacterKey(ch, {})) {
        if (ch < 0x80) key->scan = scan;
        d.keys.push_back(*key);
      }
    }
    return d;
  }
  // Reached without text or with Ctrl or Alt held: CSI 97;5 u is the code for a with its
  // modifiers.
  return Decoded::Of(length, CharacterKey(code, mods));
}

KeyDecoder::Decoded KeyDecoder::DecodeSs3(std::string_view s, Modifiers extra) {
  const std::size_t scanned = std::min(s.size(), kLongestSequence);
  std::size_t i = 2;
  while (i < scanned && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) ++i;
  // Also covers a bare ESC O, which has no third byte yet; with force DecodeAt then makes it
  // Alt-O.
  if (i >= scanned) return scanned == kLongestSequence ? Decoded::Skip(scanned) : Decoded::More();
  const char final = s[i];
  const std::size_t length = i + 1;
  // Old xterms put the modifiers right after SS3 (ESC O 5 m); newer ones
  // write 1;5. The last number counts.
  const Parameters p = Parameters::Parse(s.substr(2, i - 2));
  // ESC O 5 m has the single field 5, ESC O 1 ; 5 m has 5 as its last, and both read as Ctrl.
  // Without any number the field is 0.
  const Modifiers mods = ModifiersFromParameter(static_cast<int>(p.Get(p.fields.size() - 1))) | extra;
  // The same letters mean Shift after CSI, so the modifier is added here and not in RxvtArrow.
  if (const auto arrow = RxvtArrow(final)) return Named(length, *arrow, Modifiers{false, false, true} | mods, true);
  // The keypad's comma and equals sign have no NamedKey in the letter table and go in as
  // characters.
  if (final == 'l') return Decoded::Of(length, BiosKeyOfChar(',', mods));
  if (final == 'X') return Decoded::Of(length, BiosKeyOfChar('=', mods));
  // Here M does reach the table and is the keypad's Enter, unlike in a CSI sequence.
  if (const auto key = LetterKeyOf(final)) return Named(length, *key, mods, true);
  return Decoded::Skip(length);
}

}  // namespace orv
