// Every key the viewer binds is named in the help and in orv(1), spelt as
// the help and the key bars spell it, and its help page names it; every help
// page the programs ask for is in the help file.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "help/HelpTestFile.h"
#include "help/HelpTopics.h"
#include "shell/Viewer.h"
#include "support/ProgramHelp.h"

namespace orv::test {
namespace {

// A key as the help source writes it (the arrows and the Enter sign as code
// page bytes) and as the manual page does.
struct Spelling {
  std::string help;
  std::string manual;
};

Spelling Same(const std::string& name) { return {name, name}; }

std::map<std::uint8_t, Spelling> ExtendedSpellings() {
  std::map<std::uint8_t, Spelling> names = {
      {scan::kLeft, {"\\x1B", "Cursor left"}},
      {scan::kUp, {"\\x18", "Cursor up"}},
      {scan::kRight, {"\\x1A", "Cursor right"}},
      {scan::kDown, {"\\x19", "Cursor down"}},
      {scan::kHome, Same("Home")},
      {scan::kEnd, Same("End")},
      {scan::kPgUp, Same("PgUp")},
      {scan::kPgDn, Same("PgDn")},
      {scan::kCtrlHome, Same("Ctrl-Home")},
      {scan::kCtrlEnd, Same("Ctrl-End")},
      {scan::kCtrlPgUp, Same("Ctrl-PgUp")},
      {scan::kCtrlPgDn, Same("Ctrl-PgDn")},
      {scan::kCtrlPadMinus, {"Ctrl-keypad -", "Ctrl-keypad minus"}},
      {scan::kCtrlPadPlus, {"Ctrl-keypad +", "Ctrl-keypad plus"}},
      {scan::kF11, Same("F11")},
      {scan::kF12, Same("F12")},
  };
  for (int n = 1; n <= 10; ++n) {
    const std::string f = "F" + std::to_string(n);
    const auto at = [n](std::uint8_t first) { return static_cast<std::uint8_t>(first + n - 1); };
    names[at(scan::kF1)] = Same(f);
    names[at(scan::kShiftF1)] = Same("Shift-" + f);
    names[at(scan::kCtrlF1)] = Same("Ctrl-" + f);
    names[at(scan::kAltF1)] = Same("Alt-" + f);
  }
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    names[scan::AltLetter(static_cast<char>(std::tolower(letter)))] = Same(std::string("Alt-") + letter);
  }
  return names;
}

std::optional<Spelling> SpellExtended(std::uint8_t code) {
  static const std::map<std::uint8_t, Spelling> names = ExtendedSpellings();
  const auto it = names.find(code);
  return it == names.end() ? std::nullopt : std::optional<Spelling>(it->second);
}

Spelling SpellOrdinary(std::uint8_t ch) {
  if (ch == 13) return {"\\x11\\xC4\\xD9", "Enter"};
  if (std::isdigit(ch)) return Same("0 ... 9");
  return Same(std::string(1, static_cast<char>(std::toupper(ch))));
}

std::string ReadText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Runs of blanks and line ends as one blank.
std::string OneBlankApart(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (!blank) out += c;
    else if (out.empty() || out.back() != ' ') out += ' ';
  }
  return out;
}

// The name stands on its own: no letter or digit before or after it, no
// hyphen before it (F1 is not the end of Alt-F1).
bool Names(const std::string& text, const std::string& name) {
  const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    const std::size_t end = at + name.size();
    const bool freeBefore = at == 0 || (!word(text[at - 1]) && text[at - 1] != '-');
    const bool freeAfter = end == text.size() || !word(text[end]);
    if (freeBefore && freeAfter) return true;
  }
  return false;
}

// The text of the page whose keywords hold `keyword` and of the pages that
// continue it (.more), as the help source writes them.
std::string PageText(const std::string& source, std::string_view keyword) {
  std::istringstream lines(source);
  std::string line, text;
  bool inPage = false;
  while (std::getline(lines, line)) {
    if (line.starts_with(".page ") || line.starts_with(".more")) {
      std::istringstream words(line);
      std::string marker;
      words >> marker;
      const std::set<std::string> keywords{std::istream_iterator<std::string>(words), {}};
      const bool continues = inPage && line.starts_with(".more");
      inPage = continues || keywords.contains(std::string(keyword));
    } else if (inPage && !line.starts_with(";")) {
      text += line + "\n";
    }
  }
  return OneBlankApart(text);
}

// The manual page as it reads: roff's \- a hyphen, its quotes left out.
std::string ManualText() { return OneBlankApart(Replaced(Replaced(ReadText(ORV_MANUAL_PAGE), "\\-", "-"), "\"", "")); }

TEST(KeysDocumented, EveryBoundKeyIsNamedInTheHelpOnItsPageAndInTheManual) {
  const std::string source = ProgramHelpSource();
  const std::string manual = ManualText();
  const DispatchTable& table = ViewerCommands();
  const auto check = [&](const Spelling& name, const Binding& binding) {
    SCOPED_TRACE(name.manual);
    EXPECT_STRNE(binding.description, "");
    EXPECT_TRUE(Names(PageText(source, TopicKeyword(binding.help)), name.help))
        << "not on help page " << TopicKeyword(binding.help);
    EXPECT_TRUE(Names(manual, name.manual)) << "not in docs/orv.1";
  };
  for (const auto& [code, binding] : table.extended) {
    const std::optional<Spelling> name = SpellExtended(code);
    ASSERT_TRUE(name) << "a key this test cannot spell yet, scan code " << static_cast<int>(code);
    check(*name, binding);
  }
  for (const auto& [ch, binding] : table.ordinary) check(SpellOrdinary(ch), binding);
}

TEST(KeysDocumented, EveryHelpTopicHasAPageOfItsOwn) {
  HelpTestFile file;
  file.Compile(ProgramHelpSource());
  const HelpIndex index = file.Index();
  std::set<int> pages;
  for (const HelpTopicPage& topic : kHelpTopicPages) {
    const std::string keyword(topic.keyword);
    const int page = index.FindKeyword(keyword);
    EXPECT_NE(page, index.indexPage()) << keyword;
    EXPECT_TRUE(pages.insert(page).second) << keyword;
  }
}

}  // namespace
}  // namespace orv::test
