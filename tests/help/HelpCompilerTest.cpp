/*
 * Help sources are compiled and read back through HelpIndex and DecodePage, so the writer and the
 * reader of the format are held to each other. A HelpTestFile carries the compiled bytes: Compile
 * fills them, and Index and PageOf then work on what it left. Some expectations go below the round
 * trip, to packed bytes and a single keyword entry, because a writer and a reader wrong in the
 * same way would still agree. Sources that must be refused go straight to CompileHelp, whose
 * HelpSourceError has to carry the right line.
 */
#include "tools/helpc/HelpCompiler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "help/HelpFormat.h"
#include "help/HelpPage.h"
#include "help/HelpTestFile.h"
#include "tools/helpc/TextPacker.h"

namespace orv {
namespace {

using helpc::CompileHelp;
using helpc::HelpSourceError;

// The span runs from the page's start to the end of the file, so DecodePage has to find the page's
// end by itself. The page must be one the index has, as its offset is dereferenced at once.
HelpPage PageOf(test::HelpTestFile& file, int page) {
  const HelpIndex index = file.Index();
  const std::size_t start = *index.PageOffset(page);
  const std::span<const std::uint8_t> rest(file.bytes().data() + start, file.bytes().size() - start);
  return DecodePage(rest, index.charTable());
}

// Pages are numbered in source order and .more takes a number too: Index is 1, TWO 2, its
// continuation 3 and three 4.
constexpr const char* kSource =
    "; a comment\n"
    ".page Index\n"
    "Topics:\n"
    " {Second page|two}   {Third|THREE}\n"
    "    {Back|index}\n"
    "\n"
    ".page TWO Zebra\n"
    "==========  runs and \\x1B literals \\x82\\x82\n"
    "\\{braces\\} \\| and \\\\\n"
    "\n"
    "\n"
    "last line\n"
    ".more\n"
    "Continued.\n"
    "  {TWO}\n"
    ".page three\n"
    "\n";

TEST(HelpCompilerTest, RoundTripOfPagesKeywordsAndLinks) {
  test::HelpTestFile file;
  file.Compile(kSource);
  const HelpIndex index = file.Index();
  EXPECT_FALSE(index.caseSensitive());
  EXPECT_EQ(index.indexPage(), 1);
  // The limit is one past the last page: four pages give 5.
  EXPECT_EQ(index.pageLimit(), 5);

  std::vector<std::pair<std::string, int>> keywords;
  for (const HelpKeyword& k : index.keywords()) keywords.emplace_back(k.text, k.page);
  // Sorted by text and not by page, and in capitals however the source wrote them. TWO and ZEBRA
  // stand on one .page line and so share page 2.
  const std::vector<std::pair<std::string, int>> expected{{"INDEX", 1}, {"THREE", 4}, {"TWO", 2}, {"ZEBRA", 2}};
  EXPECT_EQ(keywords, expected);

  const HelpPage one = PageOf(file, 1);
  // The blank line that ends the page in the source is dropped, and the link markup leaves only
  // its text.
  EXPECT_EQ(one.lines, (std::vector<std::string>{"Topics:", " Second page   Third", "    Back"}));
  EXPECT_EQ(one.previous, 0);
  // 0 means no page to turn to. Page 2 follows in the file, but only .more joins pages.
  EXPECT_EQ(one.next, 0);
  ASSERT_EQ(one.links.size(), 3u);
  // Columns of the page window: a line's text starts at column 2.
  EXPECT_EQ(one.links[0], (HelpLink{2, 4, 14, {3, 2, 3, 3}, 2}));
  // The text's index 15 gives column 18, as index 1 gave 4 above. The four numbers are links
  // counted from 1: the one before and the one after in reading order, going round at the ends
  // (link 1 has 3 and 2), then two that lead to the other line. The last number is the target
  // page.
  EXPECT_EQ(one.links[1], (HelpLink{2, 18, 22, {1, 3, 3, 3}, 4}));
  EXPECT_EQ(one.links[2], (HelpLink{3, 7, 10, {2, 1, 1, 1}, 1}));

  const HelpPage two = PageOf(file, 2);
  // Blank lines between text are kept, unlike those at a page's end, and escaped braces and bars
  // make no link.
  EXPECT_EQ(two.lines, (std::vector<std::string>{"==========  runs and \x1B literals \x82\x82", "{braces} | and \\", "",
                                                 "", "last line"}));
  EXPECT_EQ(two.next, 3);
  const HelpPage more = PageOf(file, 3);
  EXPECT_EQ(more.previous, 2);
  EXPECT_EQ(more.next, 0);
  ASSERT_EQ(more.links.size(), 1u);
  // A page's only link has itself as neighbour in all four directions.
  EXPECT_EQ(more.links[0], (HelpLink{2, 5, 7, {1, 1, 1, 1}, 2}));
  EXPECT_TRUE(PageOf(file, 4).lines.empty());
}

// Packed text is a row of half bytes, low half first. 1 to 13 stand for the table's characters, 0
// ends a line, 14 starts a repeat and 15 a literal. Thus 2Eh 01h reads E, 2, 1, 0: repeat, count 2
// + 2, code 1, padding.
TEST(HelpCompilerTest, RepeatAndLiteralCodes) {
  HelpCharTable table{};
  const std::string letters = "abcdefghijklm";
  // Entry 0 stays unused, since code 0 is the line end; 'a' gets code 1 and 'm' code 13.
  for (int code = 1; code <= 13; ++code) table[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(letters[static_cast<std::size_t>(code - 1)]);
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::uint8_t> packed;
  } cases[] = {
      {{"ab"}, {0x21}},
      {{"a", "b"}, {0x01, 0x02}},            // line end between, a padding line end after
      {{"aaaa"}, {0x2E, 0x01}},              // repeat 2 + 2 of code 1
      {{"aaa"}, {0x11, 0x01}},               // too short to gain from a repeat
      {{"z"}, {0xAF, 0x07}},                 // literal 7Ah, low half first
      {{"zz"}, {0x0E, 0xAF, 0x07}},          // a repeated literal
      {{std::string(18, 'a')}, {0xFE, 0x11}},  // 17 in one repeat, then one more
  };
  for (const Case& c : cases) {
    EXPECT_EQ(helpc::PackText(c.lines, table), c.packed) << c.lines[0];
    // The padding half byte reads as a line end, yet must not add an empty line to the result.
    std::vector<std::string> decoded = UnpackText(c.packed, table);
    EXPECT_EQ(decoded, c.lines) << c.lines[0];
  }
}

// The source has fourteen different characters for thirteen codes, so at least one must travel as
// a literal.
TEST(HelpCompilerTest, CharacterTableHoldsTheThirteenMostFrequent) {
  test::HelpTestFile file;
  file.Compile(".page A\neeeeeeeeee ttttttttt aaaaaaaa ooooooo\niiiiii nnnnn sss hh rr d\nxyz\n");
  const HelpIndex index = file.Index();
  const HelpCharTable& table = index.charTable();
  // By count: e 10, t 9, space and a 8 each, o 7. The space wins the tie.
  const std::string expected = "et ao";
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(table[i + 1], static_cast<std::uint8_t>(expected[i]));
  EXPECT_EQ(PageOf(file, 1).lines[2], "xyz");
}

// The numbers all have four digits, so sorted order is also page order and KEYWORD_NUMBER_1123 is
// on page 124.
TEST(HelpCompilerTest, KeywordsAreFrontCompressedAndInsideTheFirstRead) {
  std::string source;
  for (int i = 0; i < 300; ++i) source += ".page KEYWORD_NUMBER_" + std::to_string(1000 + i) + "\nText " + std::to_string(i) + "\n";
  test::HelpTestFile file;
  file.Compile(source);
  const HelpIndex index = file.Index();
  ASSERT_EQ(index.keywords().size(), 300u);
  EXPECT_EQ(index.keywords()[299].text, "KEYWORD_NUMBER_1299");
  EXPECT_EQ(index.FindKeyword("keyword_number_1123"), 124);
  // The entry after KEYWORD_NUMBER_1000 repeats 7 characters, the most a prefix holds.
  const std::size_t header = file.HeaderStart();
  // The stored distance counts from the page limit field, not from the header's start.
  const std::size_t block = header + helpfile::kPageLimitOffset + helpfile::Word(file.bytes(), header + helpfile::kKeywordDistanceOffset);
  // Skips the first entry, which has nothing to share: a length byte, 19 characters and two more
  // bytes.
  const std::size_t second = block + helpfile::kKeywordEntriesOffset + 1 + 19 + 2;
  // The high three bits hold the repeated characters, the low five those that follow: 19 - 7 = 12.
  EXPECT_EQ(file.bytes()[second], (7 << 5) | 12);
}

TEST(HelpCompilerTest, KeywordsWithoutCaseAreFoundInAnyCaseNordicLettersIncluded) {
  test::HelpTestFile file;
  file.Compile(".page Index\n.page \x86r\x9B\x91\n.page Other\n");
  const HelpIndex index = file.Index();
  EXPECT_FALSE(index.caseSensitive());
  for (const char* text : {"\x86r\x9B\x91", "\x8FR\x9D\x92", "\x8Fr\x9B\x92"}) EXPECT_EQ(index.FindKeyword(text), 2) << text;
  EXPECT_EQ(index.FindKeyword("oTHer"), 3);
  // A keyword's beginning is no match, and a failed search gives the index page.
  EXPECT_EQ(index.FindKeyword("\x86r\x9B"), 1);
}

TEST(HelpCompilerTest, CaseSensitiveKeywordsKeepTheirCase) {
  test::HelpTestFile file;
  file.Compile(".case-sensitive\n.page Index\n{go|Other}\n.page Other\n");
  const HelpIndex index = file.Index();
  EXPECT_TRUE(index.caseSensitive());
  EXPECT_EQ(index.FindKeyword("Other"), 2);
  // Page 1 here is the index page, given because the search failed.
  EXPECT_EQ(index.FindKeyword("OTHER"), 1);
}

// Each source breaks one limit or rule, and the error must name the line, counted from 1, where
// that happens. An escape counts as the one character it makes: 49 x and \x41 are 50, too wide.
TEST(HelpCompilerTest, SourcesThatDoNotFitAreRefusedNamingTheLine) {
  const std::string fifteen = [] {
    std::string s;
    for (int i = 0; i < 15; ++i) s += "line\n";
    return s;
  }();
  std::string links40 = ".page A\n";
  for (int i = 0; i < 14; ++i) links40 += "{aa|A} {bb|A} {cc|A}\n";
  struct Case {
    std::string source;
    int line;
  } cases[] = {
      {".page A\n" + std::string(50, 'x') + "\n", 2},
      {".page A\n" + std::string(49, 'x') + "\\x41\n", 2},
      {".page A\n" + fifteen + "one too many\n", 17},
      {".page A\nsee {this|NOWHERE}\n", 2},
      {".page A\n.page B a\n", 2},
      {".page A\n{x|A}\n", 2},
      {".page A\n{open|A\n", 2},
      {links40, 15},
      {"text first\n", 1},
      {".more A\n", 1},
      {".page A\n.unknown\n", 2},
      {".page A\nbad \\q escape\n", 2},
      {".page A\ntab\there\n", 2},
      {".page " + std::string(31, 'K') + "\n", 1},
  };
  for (const Case& c : cases) {
    try {
      CompileHelp(c.source);
      // Does not end the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.source;
    } catch (const HelpSourceError& e) {
      EXPECT_EQ(e.line(), c.line) << e.what();
    }
  }
}

// The printer is the print spooler here, not a PC's port.
TEST(HelpCompilerTest, TheProgramsHelpNamesNoPrinterPort) {
  std::ifstream in(ORV_HELP_SOURCE, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(source.find("LPT"), std::string::npos);
}

}  // namespace
}  // namespace orv
