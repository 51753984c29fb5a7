#pragma once
// What the environment tells about the terminal.

namespace orv {

// A monochrome display: NO_COLOR is set (not empty), or TERM names a
// terminal without colours (none, "dumb", the VT terminals) and does not
// mention colour.
bool TerminalIsMonochrome(const char* term, const char* noColor);

// The terminal can move its cursor to any cell: every terminal but the one
// TERM names "dumb", which only writes lines.
bool TerminalCanPositionCursor(const char* term);

}  // namespace orv
