/*
 * Builds the escape sequences that take a terminal from one PC attribute byte to another.
 * SgrChange sends a colour terminal only the parts that differ, but a monochrome one the whole
 * rendition.
 */
#include "platform/AnsiAttr.h"

namespace orv {

namespace {

// The byte 0x9E splits into blink, background 1 and foreground 14.
constexpr bool Blinks(std::uint8_t attr) { return (attr & 0x80) != 0; }
constexpr int Foreground(std::uint8_t attr) { return attr & 0x0F; }
constexpr int Background(std::uint8_t attr) { return (attr >> 4) & 0x07; }

std::string ForegroundParameter(std::uint8_t attr) {
  const int fg = Foreground(attr);
  // Foreground 14 is bright 6, so 90 + 3 = 93.
  return std::to_string((fg >= 8 ? 90 : 30) + AnsiColour(fg & 7));
}

std::string BackgroundParameter(std::uint8_t attr) { return std::to_string(40 + AnsiColour(Background(attr))); }

std::string MonochromeParameters(std::uint8_t attr) {
  const int fg = Foreground(attr);
  const int bg = Background(attr);
  // Starting from a reset makes the result independent of what was set before.
  std::string p = "0";
  if (bg != 0) {
    p += ";7";
  } else if ((fg & 7) == 0) {
    p += ";8";
  } else if ((fg & 7) == 1) {
    p += ";4";
  }
  if (fg & 8) p += ";1";
  if (Blinks(attr)) p += ";5";
  return p;
}

std::string ColourParameters(std::optional<std::uint8_t> from, std::uint8_t to) {
  // Blink is ended by a full reset, which also drops the colours, so both are sent again: 0x9E to
  // 0x1E gives "0;93;44".
  const bool reset = !from || (Blinks(*from) && !Blinks(to));
  std::string p;
  auto add = [&p](const std::string& part) { p += (p.empty() ? "" : ";") + part; };
  if (reset) add("0");
  if (reset || Foreground(*from) != Foreground(to)) add(ForegroundParameter(to));
  if (reset || Background(*from) != Background(to)) add(BackgroundParameter(to));
  if (Blinks(to) && (reset || !Blinks(*from))) add("5");
  return p;
}

}  // namespace

int AnsiColour(int dosColour) {
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[dosColour & 7];
}

std::string SgrChange(std::optional<std::uint8_t> from, std::uint8_t to, bool monochrome) {
  if (from == to) return {};
  // Different bytes can look the same here: 0x02 and 0x07 both give "0".
  if (monochrome && from && MonochromeParameters(*from) == MonochromeParameters(to)) return {};
  const std::string p = monochrome ? MonochromeParameters(to) : ColourParameters(from, to);
  return "\x1b[" + p + "m";
}

std::string SgrBorder(std::uint8_t border, bool monochrome) {
  if (monochrome) return "\x1b[0m";
  return "\x1b[0;" + std::to_string(40 + AnsiColour(border)) + "m";
}

}  // namespace orv
