#pragma once
// The help viewer's fixed colours, with the variant for monochrome displays.
#include <cstdint>

namespace orv {

struct HelpColours {
  std::uint8_t page = 0x30;  // page window, background boxes, titles and hints
  std::uint8_t link = 0x31;
  std::uint8_t selectedLink = 0x0E;
  std::uint8_t inputText = 0x1F;
  std::uint8_t inputFrame = 0x1E;
  std::uint8_t helpOnHelpText = 0x4F;
  std::uint8_t helpOnHelpFrame = 0x4E;
  std::uint8_t helpOnHelpTitle = 0x4A;
  std::uint8_t errorText = 0x4E;
  std::uint8_t errorFrame = 0x4F;
  std::uint8_t errorTitle = 0x4A;
};

inline HelpColours HelpColoursFor(bool monochrome) {
  HelpColours c;
  if (monochrome) {
    c.link = 0x39;
    c.inputText = 0x0F;
    c.inputFrame = 0x0E;
  }
  return c;
}

}  // namespace orv
