#pragma once
// A screen written as plain lines to the terminal's ordinary screen, so that
// it stays visible after the program has ended.
#include <string>

#include "platform/Frame.h"

namespace orv {

// One line per row, in colour (light grey on black as the terminal's own
// colours), with the blanks on black at the end of a row and the empty rows
// at the bottom left out, down to the row above a visible cursor, so that the
// terminal's cursor then stands where the frame's does; each line ends with
// the rendition reset and a line break.
std::string KeptFrameText(const Frame& frame, bool monochrome);

}  // namespace orv
