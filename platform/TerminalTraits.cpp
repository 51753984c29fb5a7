/*
 * Works out from the environment whether the screen should be drawn without colour, whether the
 * cursor can be placed, and which character set the locale uses. The two TERM tests and the
 * charset test depend on their arguments alone. LocaleCharset reads the environment itself and
 * changes the process-wide LC_CTYPE for a moment, so no other thread may be using the locale
 * meanwhile.
 */
#include "platform/TerminalTraits.h"

#include <langinfo.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <string_view>

namespace orv {

bool TerminalIsMonochrome(const char* term, const char* noColor) {
  if (noColor != nullptr && *noColor != '\0') return true;
  const std::string_view name = term != nullptr ? term : "";
  // Tested ahead of the "vt" prefix, so "vt100-color" counts as a colour terminal.
  if (name.find("color") != std::string_view::npos || name.find("colour") != std::string_view::npos) return false;
  return name.empty() || name == "dumb" || name.starts_with("vt");
}

bool TerminalCanPositionCursor(const char* term) { return term == nullptr || std::string_view(term) != "dumb"; }

namespace {

// The locale's name as the environment gives it; "C" when it gives none.
std::string LocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

// Upper case without '-' and '_': "utf8" and "UTF-8" alike.
std::string Folded(std::string_view charset) {
  std::string folded;
  for (const char c : charset) {
    if (c != '-' && c != '_') folded += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return folded;
}

}  // namespace

std::string LocaleCharset() {
  const std::string name = LocaleName();
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  // Copied because the next setlocale call may overwrite the string returned here.
  const std::string kept = current != nullptr ? current : "C";
  std::string charset;
  if (std::setlocale(LC_CTYPE, name.c_str()) != nullptr) charset = nl_langinfo(CODESET);
  std::setlocale(LC_CTYPE, kept.c_str());
  if (!charset.empty()) return charset;
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) return "ANSI_X3.4-1968";
  // For "de_DE.ISO-8859-15@euro" this gives "ISO-8859-15"; without '@' the count is huge and
  // substr stops at the end.
  return name.substr(dot + 1, name.find('@', dot) - dot - 1);
}

bool CharsetShowsTheScreen(std::string_view charset) {
  const std::string folded = Folded(charset);
  return folded == "UTF8" || folded == "ANSIX3.41968" || folded == "ASCII" || folded == "USASCII";
}

}  // namespace orv
