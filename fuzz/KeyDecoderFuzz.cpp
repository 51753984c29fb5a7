// The key decoder on any bytes with any timing: the input is a list of
// steps, each a byte of what to do and a byte of how long after the step
// before it comes; bytes arrive in pieces of any length.
//
// The same bytes whole and in pieces (mouse reports among them): the input is a byte of options, then
// pieces, each a byte of its length and a byte of the gap before it (below
// the Esc delay, 0 for pieces arriving at the same instant).
#include <vector>

#include "fuzz/FuzzInput.h"
#include "platform/KeyDecoder.h"

namespace orv::fuzz {

namespace {

// A gap of up to a few seconds, in steps that are finer near the Esc delay.
std::int64_t Gap(std::uint8_t b) { return b < 128 ? b : 128 + (b - 128) * 40; }

struct Decoding {
  std::vector<Key> keys;
  ShiftState held;
  bool operator==(const Decoding&) const = default;
};

// A mouse report is no key and lies on the screen.
void CheckInput(const Key& key) {
  if (!key.IsMouse()) return;
  FuzzCheck(key.ch == 0 && key.scan == 0 && !key.pasted, "a mouse report carries a key");
  FuzzCheck(key.mouse.row >= 1 && key.mouse.row <= kScreenRows && key.mouse.column >= 1 &&
                key.mouse.column <= kScreenCols,
            "a mouse report off the screen");
}

Decoding Finish(KeyDecoder& decoder, std::int64_t now, std::int64_t delay) {
  decoder.Tick(now + delay);
  Decoding d;
  while (decoder.HasKey()) {
    d.keys.push_back(decoder.PopKey());
    CheckInput(d.keys.back());
  }
  d.held = decoder.Held();
  return d;
}

}  // namespace

void FuzzKeyDecoder(FuzzBytes data) {
  FuzzInput in(data);
  KeyDecoderOptions options;
  const std::uint8_t flags = in.Byte();
  options.escDelayMs = (flags & 0x3F) * 5;
  options.erase = flags & 0x40 ? 0x08 : 0x7F;
  options.eightBitMeta = (flags & 0x80) != 0;
  options.mouse = (flags & 0x01) != 0;
  KeyDecoder decoder(options);
  std::int64_t now = 0;
  while (!in.AtEnd()) {
    const std::uint8_t step = in.Byte();
    now += Gap(in.Byte());
    switch (step >> 6) {
      case 0:
      case 1: decoder.Feed(in.Text(step & 0x7F), now); break;
      case 2: decoder.Tick(now); break;
      default:
        if (step & 8) decoder.SetScreenOrigin(1 + ((step >> 4) & 3), 1 + (step & 7));
        else decoder.SetAmbient(Modifiers{(step & 1) != 0, (step & 2) != 0, (step & 4) != 0});
        break;
    }
    const int due = decoder.MsUntilDue(now);
    FuzzCheck(due >= -1 && due <= options.escDelayMs, "the decoder waits longer than the Esc delay");
    while (decoder.HasKey()) CheckInput(decoder.PopKey());
    decoder.Held();
  }
  // Once the delay has passed, nothing typed is left waiting.
  now += options.escDelayMs;
  decoder.Tick(now);
  FuzzCheck(decoder.MsUntilDue(now) == -1, "input is still waiting after the Esc delay");
}

}  // namespace orv::fuzz

namespace orv::fuzz {

void FuzzKeyDecoderPieces(FuzzBytes data) {
  FuzzInput in(data);
  KeyDecoderOptions options;
  const std::uint8_t flags = in.Byte();
  options.escDelayMs = 5 + (flags & 0x3F) * 5;
  options.erase = flags & 0x40 ? 0x08 : 0x7F;
  options.eightBitMeta = (flags & 0x80) != 0;
  options.mouse = (flags & 0x01) != 0;
  KeyDecoder pieces(options);
  std::string whole;
  std::int64_t now = 0;
  while (!in.AtEnd()) {
    const std::uint8_t length = in.Byte();
    const std::uint8_t gap = in.Byte();
    const std::string_view piece = in.Text(length);
    if (piece.empty()) continue;  // no byte: no gap either
    now += gap % options.escDelayMs;
    pieces.Tick(now);
    pieces.Feed(piece, now);
    whole.append(piece);
  }
  KeyDecoder all(options);
  all.Feed(whole, 0);
  FuzzCheck(Finish(pieces, now, options.escDelayMs) == Finish(all, 0, options.escDelayMs),
            "the bytes in pieces give other keys than the bytes whole");
}

}  // namespace orv::fuzz
