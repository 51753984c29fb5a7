#pragma once
// What the environment tells about the terminal.

namespace orv {

// A monochrome display: NO_COLOR is set (not empty), or TERM names a
// terminal without colours (none, "dumb", the VT terminals) and does not
// mention colour.
bool TerminalIsMonochrome(const char* term, const char* noColor);

}  // namespace orv
