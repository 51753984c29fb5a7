#pragma once
// The readable source of a help file, parsed: pages of text lines with the
// links marked in them, the keywords of each page, and how pages continue
// one another. The markers are described at the top of help/ORV.HLP.src.
#include <stdexcept>
#include <string>
#include <vector>

namespace orv::helpc {

// A source that cannot become a help file; the message names the line.
class HelpSourceError : public std::runtime_error {
 public:
  HelpSourceError(int line, const std::string& message)
      : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

struct SourceLink {
  int start = 0;   // 0-based position of the link's first character in its line
  int length = 0;  // characters shown
  std::string target;  // a keyword, as written
  int sourceLine = 0;
};

struct SourceLine {
  std::string text;  // code page bytes as shown
  std::vector<SourceLink> links;
  int sourceLine = 0;
};

struct SourcePage {
  std::vector<std::string> keywords;  // as written
  bool continuesPrevious = false;
  std::vector<SourceLine> lines;
  int sourceLine = 0;  // the line that starts the page
};

struct HelpSource {
  bool caseSensitive = false;
  std::vector<SourcePage> pages;  // the first is the index page
};

// Parses the source text (code page bytes). Refuses markers it does not
// know, unclosed links and text before the first page.
HelpSource ParseHelpSource(const std::string& text);

}  // namespace orv::helpc
