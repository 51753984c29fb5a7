/*
 * Turns the raw bytes of one page into lines, neighbouring page numbers and links. DecodePage
 * limits the input to the page buffer, has UnpackText expand the text and then reads the fields
 * behind it, whose place depends on the text length. Damaged lengths lead to missing data, not to
 * reads outside the span.
 */
#include "help/HelpPage.h"

#include <algorithm>

#include "help/HelpFormat.h"

namespace orv {

using namespace helpfile;

std::vector<std::string> UnpackText(std::span<const std::uint8_t> packed, const HelpCharTable& table) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t nibble = 0;
  const std::size_t nibbles = packed.size() * 2;
  // Does no bounds check itself; each caller first makes sure that enough nibbles are left.
  auto next = [&]() -> int {
    const std::uint8_t byte = packed[nibble / 2];
    const int code = nibble % 2 == 0 ? byte & 0x0F : byte >> 4;
    ++nibble;
    return code;
  };
  int repeat = 1;
  while (nibble < nibbles && static_cast<int>(lines.size()) < kMaxLines) {
    const int code = next();
    int ch = -1;
    if (code == kLineEndCode) {
      lines.push_back(std::move(line));
      line.clear();
      repeat = 1;
    } else if (code <= kTableCodes) {
      ch = table[static_cast<std::size_t>(code)];
    } else if (code == kRepeatCode) {
      // The count holds for the next character only, table or literal: bytes 0x3E 0x05 give codes
      // 14, 3, 5, 0, which is character 5 of the table five times and a line end.
      if (nibble < nibbles) repeat = next() + kMinRepeat;
    } else if (nibbles - nibble >= 2) {
      const int low = next();
      // The low half comes first: codes 15, 1, 4 give 0x41.
      ch = low | next() << 4;
    } else {
      nibble = nibbles;  // a literal cut off by the end of the text
    }
    if (ch >= 0) {
      line.append(static_cast<std::size_t>(repeat), static_cast<char>(ch));
      repeat = 1;
    }
  }
  if (!line.empty() && static_cast<int>(lines.size()) < kMaxLines) lines.push_back(std::move(line));
  return lines;
}

HelpPage DecodePage(std::span<const std::uint8_t> bytes, const HelpCharTable& table) {
  bytes = bytes.first(std::min(bytes.size(), kPageBufferSize));
  HelpPage page;
  const std::size_t length = Word(bytes, kTextLengthOffset);
  const std::size_t textEnd = std::min(bytes.size(), kTextOffset + length);
  if (textEnd > kTextOffset) page.lines = UnpackText(bytes.subspan(kTextOffset, textEnd - kTextOffset), table);
  // The field offsets already include the 3 bytes before the text: with a length of 100 the text
  // fills bytes 3 to 102, the previous page stands at 106 and the links start at 111.
  const std::size_t tail = length;
  page.previous = static_cast<int>(Word(bytes, tail + kPreviousAfterText));
  page.next = static_cast<int>(Word(bytes, tail + kNextAfterText));
  int count = static_cast<int>(ByteAt(bytes, tail + kLinkCountAfterText));
  if (count >= kLinkCountLimit) count = 0;
  for (int i = 0; i < count; ++i) {
    const std::size_t at = tail + kLinksAfterText + kLinkSize * static_cast<std::size_t>(i);
    if (at + kLinkSize > bytes.size()) break;  // only whole link records inside the page
    HelpLink link;
    link.row = static_cast<int>(bytes[at]);
    link.first = static_cast<int>(bytes[at + 1]);
    link.last = static_cast<int>(bytes[at + 2]);
    for (std::size_t d = 0; d < 4; ++d) link.neighbours[d] = static_cast<int>(bytes[at + 3 + d]);
    link.target = static_cast<int>(Word(bytes, at + 7));
    page.links.push_back(link);
  }
  return page;
}

}  // namespace orv
