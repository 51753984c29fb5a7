#pragma once
// What the environment tells about the terminal.
#include <string>
#include <string_view>

namespace orv {

// A monochrome display: NO_COLOR is set (not empty), or TERM names a
// terminal without colours (none, "dumb", the VT terminals) and does not
// mention colour.
bool TerminalIsMonochrome(const char* term, const char* noColor);

// The terminal can move its cursor to any cell: every terminal but the one
// TERM names "dumb", which only writes lines.
bool TerminalCanPositionCursor(const char* term);

// The character set of the environment's locale (LC_ALL, else LC_CTYPE,
// else LANG): as the system's locale of that name has it, or as the name
// tells when the system has no such locale ("en_US.ISO-8859-1"). The
// program's own locale is left as it is.
std::string LocaleCharset();

// The screen's glyphs (box drawing, blocks, Nordic letters) reach a terminal
// of this character set: UTF-8, or the C locale's ASCII, which chooses
// nothing, so the terminal is taken to be UTF-8 as it has always been.
bool CharsetShowsTheScreen(std::string_view charset);

}  // namespace orv
