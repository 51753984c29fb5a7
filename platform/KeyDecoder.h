#pragma once
// Turns the bytes a terminal sends into PC BIOS keys (character and scan
// code). One decoder serves the sequences of xterm, VT220, rxvt, the Linux
// console, PuTTY and tmux, the keypad in application mode and the kitty
// keyboard protocol. The decoder is fed bytes with the time they arrived;
// a lone ESC becomes the Esc key once no further byte followed within the
// delay, and ESC followed by a key within the delay is Alt with that key.
// Text the terminal pastes between the bracketed paste marks comes out as
// pasted characters only, whatever control bytes it holds; mouse reports and
// replies to queries are no keys.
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

 private:
  struct Decoded;
  struct Parameters;
  Decoded DecodeAt(std::string_view s, bool force, bool altPrefix);
  Decoded DecodeByte(std::string_view s, bool force, Modifiers mods);
  Decoded DecodeUtf8(std::string_view s, bool force);
  Decoded DecodeCsi(std::string_view s, Modifiers extra);
  Decoded DecodeSs3(std::string_view s, Modifiers extra);
  Decoded DecodePasted(std::string_view s, bool force);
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
  bool pasting_ = false;
  // Modifier keys held by kitty's press and release events.
  bool leftAlt_ = false, rightAlt_ = false, leftCtrl_ = false, rightCtrl_ = false;
};

}  // namespace orv
