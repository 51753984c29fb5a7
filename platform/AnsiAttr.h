#pragma once
// PC attribute bytes as terminal renditions (SGR). DOS colour numbers are not
// ANSI colour numbers: DOS 1 is blue and 4 red, 3 cyan and 6 brown.
#include <cstdint>
#include <optional>
#include <string>

namespace orv {

// The ANSI colour number (0..7) of a DOS colour number (0..7).
int AnsiColour(int dosColour);

// The SGR sequence that sets the rendition of `to` on a terminal whose
// current rendition is that of `from` (unknown when empty); empty when
// nothing needs to change. A colour terminal shows foreground 8..15 bright
// (SGR 90..97), background 0..7 (SGR 40..47) and bit 7 as blink; a
// monochrome one shows a background as reverse video, a bright foreground as
// bold, foreground 1 on black as underline and black on black as hidden.
std::string SgrChange(std::optional<std::uint8_t> from, std::uint8_t to, bool monochrome);

// The SGR sequence that fills blanks in a DOS border colour (0..7).
std::string SgrBorder(std::uint8_t border, bool monochrome);

}  // namespace orv
