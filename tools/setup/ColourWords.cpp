/*
 * Turns a text-mode attribute byte into words and back. Both directions use kNames, where a name's
 * index is its colour number, so the order of that table is part of the format. ParseColour lowers
 * and splits the text, then takes either the number path or the word path, and each refusal sets
 * its own reason.
 */
#include "tools/setup/ColourWords.h"

#include <cctype>
#include <charconv>
#include <sstream>
#include <vector>

namespace orv {

namespace {

constexpr const char* kNames[16] = {"black",      "blue",        "green",      "cyan",      "red",
                                    "magenta",    "brown",       "light grey", "dark grey", "light blue",
                                    "light green", "light cyan", "light red",  "light magenta", "yellow",
                                    "white"};
constexpr std::uint8_t kBlink = 0x80;

// The colour named by the words, or -1.
int ColourNamed(const std::vector<std::string>& words) {
  std::string name;
  // Joining with single spaces makes "light   gray" match "light grey". No words give an empty
  // name, which matches nothing.
  for (const auto& w : words) name += (name.empty() ? "" : " ") + (w == "gray" ? std::string("grey") : w);
  for (int c = 0; c < 16; ++c) {
    if (name == kNames[c]) return c;
  }
  return -1;
}

std::optional<std::uint8_t> ParseNumber(std::string_view text) {
  int base = 10;
  // A bare "0x" stays decimal and is refused below, because parsing stops at the x before the end
  // of the text.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (ec != std::errc() || end != text.data() + text.size() || value > 255) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

}  // namespace

const char* ColourName(int colour) { return kNames[colour & 15]; }

// Bit 7 is blink, bits 4 to 6 the background and bits 0 to 3 the text colour: 0x9E reads "blink
// yellow on blue".
std::string ColourWords(std::uint8_t attr) {
  std::string words = (attr & kBlink) ? "blink " : "";
  return words + kNames[attr & 0x0F] + " on " + kNames[(attr >> 4) & 0x07];
}

std::optional<std::uint8_t> ParseColour(std::string_view text, std::string& why) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string w; in >> w;) {
    for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    words.push_back(w);
  }
  if (words.empty()) {
    why = "a colour is a number 0-255 or words such as \"yellow on blue\"";
    return std::nullopt;
  }
  if (words.size() == 1 && std::isdigit(static_cast<unsigned char>(words[0][0]))) {
    if (const auto number = ParseNumber(words[0])) return number;
    why = "a colour number is 0-255";
    return std::nullopt;
  }
  const bool blink = words[0] == "blink";
  if (blink) words.erase(words.begin());
  std::vector<std::string> foregroundWords, background;
  bool on = false;
  for (const auto& w : words) {
    // Only the first "on" divides the words; a second one lands in the background, which then has
    // no known name.
    if (w == "on" && !on) {
      on = true;
    } else {
      (on ? background : foregroundWords).push_back(w);
    }
  }
  const int foreground = ColourNamed(foregroundWords), back = ColourNamed(background);
  if (!on || foreground < 0 || back < 0) {
    why = "a colour in words is a text colour, \"on\" and a background colour, such as \"yellow on blue\"";
    return std::nullopt;
  }
  // A background above 7 would spill into the blink bit: 14 << 4 is 0xE0, which reads as blinking
  // on brown.
  if (back > 7) {
    why = std::string("the background is one of the first eight colours (black ... light grey), not ") + kNames[back];
    return std::nullopt;
  }
  return static_cast<std::uint8_t>((blink ? kBlink : 0) | (back << 4) | foreground);
}

}  // namespace orv
