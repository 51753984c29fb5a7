/*
 * Reads help source text in one pass and builds pages of text lines with their links.
 * ParseHelpSource sorts each line into comment, marker or text; a text line goes through
 * ParseTextLine, which resolves escapes and lifts the links out, and then joins the page opened
 * last. The first error throws HelpSourceError with its line number, so a caller gets a whole
 * HelpSource or none. Blank lines at the end of a page are dropped only once the whole text has
 * been read.
 */
#include "tools/helpc/HelpSource.h"

#include <algorithm>
#include <sstream>

namespace orv::helpc {

namespace {

// Returns -1 for a character that is no digit; the \x escape uses the same value for a digit
// missing at the end of the line.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// One text line: escapes resolved, links taken out of their braces.
SourceLine ParseTextLine(const std::string& raw, int lineNumber) {
  SourceLine line;
  line.sourceLine = lineNumber;
  bool inLink = false, inTarget = false;
  SourceLink link;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '\\') {
      if (i + 1 >= raw.size()) throw HelpSourceError(lineNumber, "a \\ at the end of the line");
      const char e = raw[++i];
      if (e == 'x' || e == 'X') {
        const int high = i + 1 < raw.size() ? HexDigit(raw[i + 1]) : -1;
        const int low = i + 2 < raw.size() ? HexDigit(raw[i + 2]) : -1;
        if (high < 0 || low < 0) throw HelpSourceError(lineNumber, "\\x needs two hexadecimal digits");
        if (high == 0 && low == 0) throw HelpSourceError(lineNumber, "the byte 00 cannot be shown");
        // An escaped byte goes straight to the append at the bottom of the loop, so it never acts
        // as markup: \x7B is 7 * 16 + 11 = 123, a { that opens no link.
        c = static_cast<char>(high * 16 + low);
        i += 2;
      } else if (e == '{' || e == '}' || e == '|' || e == '\\' || e == '.' || e == ';') {
        c = e;
      } else {
        throw HelpSourceError(lineNumber, std::string("unknown escape \\") + e);
      }
    } else if (c == '{') {
      if (inLink) throw HelpSourceError(lineNumber, "a link inside a link");
      inLink = true;
      inTarget = false;
      // The start counts shown characters only, not braces or targets. "See {Files|FILES} now"
      // gives the text "See Files now" and a link with start 4, length 5 and target FILES.
      link = SourceLink{static_cast<int>(line.text.size()), 0, "", lineNumber};
      continue;
    } else if (c == '|' && inLink && !inTarget) {
      // Only the first | of a link divides it; a later one becomes part of the target, and one
      // outside a link is plain text.
      inTarget = true;
      continue;
    } else if (c == '}' && inLink) {
      link.length = static_cast<int>(line.text.size()) - link.start;
      // Without a | the shown text doubles as the keyword, so {FILES} shows and targets FILES.
      if (!inTarget) link.target = line.text.substr(static_cast<std::size_t>(link.start));
      if (link.target.empty()) throw HelpSourceError(lineNumber, "a link without a keyword");
      line.links.push_back(link);
      inLink = inTarget = false;
      continue;
    } else if (c == '\t') {
      throw HelpSourceError(lineNumber, "a tab character; use blanks");
    }
    if (inTarget) link.target += c;
    else line.text += c;
  }
  if (inLink) throw HelpSourceError(lineNumber, "a link not closed with }");
  // Trailing blanks show nothing; those inside a link stay.
  std::size_t keep = 0;
  // Links are stored by position, so the trimming must stop at the end of the last one or its
  // length would reach past the text.
  for (const SourceLink& l : line.links) keep = std::max(keep, static_cast<std::size_t>(l.start + l.length));
  while (line.text.size() > keep && line.text.back() == ' ') line.text.pop_back();
  return line;
}

}  // namespace

HelpSource ParseHelpSource(const std::string& text) {
  HelpSource source;
  std::istringstream in(text);
  int lineNumber = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++lineNumber;
    // getline splits at LF only, so a source with CR LF line ends still has the CR here.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (!raw.empty() && raw[0] == ';') continue;
    if (!raw.empty() && raw[0] == '.') {
      // The line starts with a dot, so there is at least one word and words[0] exists.
      const std::vector<std::string> words = Words(raw);
      const std::string& marker = words[0];
      const std::vector<std::string> rest(words.begin() + 1, words.end());
      if (marker == ".page" || marker == ".more") {
        const bool more = marker == ".more";
        if (more && source.pages.empty()) throw HelpSourceError(lineNumber, ".more before the first page");
        source.pages.push_back(SourcePage{rest, more, {}, lineNumber});
      } else if (marker == ".case-sensitive" && rest.empty()) {
        if (!source.pages.empty()) throw HelpSourceError(lineNumber, ".case-sensitive after the first page");
        source.caseSensitive = true;
      } else {
        throw HelpSourceError(lineNumber, "unknown marker " + marker);
      }
      continue;
    }
    // Before the first page only comments, markers and lines of blanks may stand, since a text
    // line would have no page to join.
    if (source.pages.empty()) {
      if (raw.find_first_not_of(' ') == std::string::npos) continue;
      throw HelpSourceError(lineNumber, "text before the first .page");
    }
    source.pages.back().lines.push_back(ParseTextLine(raw, lineNumber));
  }
  // Blank lines that separate pages in the source are not part of them.
  for (SourcePage& page : source.pages) {
    // Only the tail is cut: blank lines between text lines hold their place on the page, and a
    // line of blanks that carries a link stays too.
    while (!page.lines.empty() && page.lines.back().text.find_first_not_of(' ') == std::string::npos &&
           page.lines.back().links.empty()) {
      page.lines.pop_back();
    }
  }
  return source;
}

}  // namespace orv::helpc
