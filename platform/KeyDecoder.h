#pragma once
// Turns the bytes a terminal sends into PC BIOS keys (character and scan
// code). One decoder serves the sequences of xterm, VT220, rxvt, the Linux
// console, PuTTY and tmux, the keypad in application mode and the kitty
// keyboard protocol. The decoder is fed bytes with the time they arrived;
// a lone ESC becomes the Esc key once no further byte followed within the
// delay, and ESC followed by a key within the delay is Alt with that key.
// Text the terminal pastes between the bracketed paste marks comes out as
// pasted characters only, whatever control bytes it holds. Mouse reports
// (SGR and X10 forms) come out as reports beside the keys when the options
// take them, in the cells of the program's screen; otherwise they, the rxvt
// form and replies to queries are no input at all.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/BiosKeys.h"
#include "platform/Console.h"

namespace orv {

struct KeyDecoderOptions {
  int escDelayMs = 40;
  // The tty's erase character (VERASE): the Backspace key. The other of
  // 08h and 7Fh is Ctrl-Backspace.
  std::uint8_t erase = 0x7F;
  // Bytes 80h..FFh are Alt with the key of their low seven bits, instead of
  // UTF-8.
  bool eightBitMeta = false;
  // Mouse reports come out as reports (the terminal was asked for them).
  bool mouse = false;
};

class KeyDecoder {
 public:
  explicit KeyDecoder(KeyDecoderOptions options = {});

  void Feed(std::string_view bytes, std::int64_t nowMs);
  // Resolves input left incomplete once the delay has passed.
  void Tick(std::int64_t nowMs);
  // Milliseconds until Tick resolves incomplete input; -1 when there is none.
  int MsUntilDue(std::int64_t nowMs) const;

  bool HasKey() const { return !keys_.empty(); }
  Key PopKey();
  // Takes the Esc keys out of the keys decoded so far, the others left as
  // they are; true when there was one.
  bool TakeEscape();
  // Forgets the keys decoded so far and any input not yet complete (input
  // that must not act).
  void DropInput() {
    keys_.clear();
    pending_.clear();
    pasting_ = false;
  }

  // Alt and Ctrl as the kitty keyboard protocol reports them held.
  ShiftState Held() const;
  // Modifiers the terminal reports held some other way; they apply to
  // cursor and function keys whose sequence carries no modifiers.
  void SetAmbient(Modifiers held) { ambient_ = held; }
  // The terminal cell (1-based) of the screen's row 1, column 1: reports
  // are moved by it, and those outside the 80x25 screen are dropped.
  void SetScreenOrigin(int row, int column) {
    originRow_ = row;
    originColumn_ = column;
  }

 private:
  struct Decoded;
  struct Parameters;
  Decoded DecodeAt(std::string_view s, bool force, bool altPrefix);
  Decoded DecodeByte(std::string_view s, bool force, Modifiers mods);
  Decoded DecodeUtf8(std::string_view s, bool force);
  Decoded DecodeCsi(std::string_view s, Modifiers extra);
  Decoded DecodeSs3(std::string_view s, Modifiers extra);
  Decoded DecodePasted(std::string_view s, bool force);
  Decoded Report(std::size_t length, std::uint32_t buttons, std::uint32_t column, std::uint32_t row,
                 bool released) const;
  Decoded ResolveCsi(std::size_t length, char final, const Parameters& p, Modifiers extra);
  Decoded ResolveKitty(std::size_t length, const Parameters& p, Modifiers extra);
  Decoded Named(std::size_t length, NamedKey key, Modifiers mods, bool fromSequence) const;
  void Drain(bool force);
  void DrainPaste(bool force);

  KeyDecoderOptions options_;
  std::string pending_;
  std::int64_t lastByteMs_ = 0;
  std::deque<Key> keys_;
  Modifiers ambient_;
  int originRow_ = 1, originColumn_ = 1;
  bool pasting_ = false;
  // Modifier keys held by kitty's press and release events.
  bool leftAlt_ = false, rightAlt_ = false, leftCtrl_ = false, rightCtrl_ = false;
};

}  // namespace orv
