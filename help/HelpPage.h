#pragma once
// One page of a help file decoded from the bytes at its offset: the text
// lines, the previous and next page numbers and the links.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "help/HelpIndex.h"

namespace orv {

struct HelpLink {
  int row = 0;    // 1 = first text row of the page window
  int first = 0;  // window columns: the text of a line starts at column 2
  int last = 0;
  // Link numbers (1-based) reached with cursor left, right, up and down.
  std::array<int, 4> neighbours{};
  int target = 0;
  bool operator==(const HelpLink&) const = default;
};

enum class LinkDirection { Left = 0, Right = 1, Up = 2, Down = 3 };

struct HelpPage {
  // At most 15 lines; an empty line shows nothing.
  std::vector<std::string> lines;
  int previous = 0;  // 0 = none
  int next = 0;
  std::vector<HelpLink> links;
};

// Decodes the packed text: 4-bit codes, low half of each byte first. Text
// beyond the 15th line is dropped.
std::vector<std::string> UnpackText(std::span<const std::uint8_t> packed, const HelpCharTable& table);

// Decodes a page from the bytes read at its offset (at most 800 are used).
// A page cut short by the end of the file keeps what was read: missing page
// numbers count as 0, link records not read whole are dropped.
HelpPage DecodePage(std::span<const std::uint8_t> bytes, const HelpCharTable& table);

}  // namespace orv
