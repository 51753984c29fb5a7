/*
 * Drives ReportLine through a table of small writes and compares the finished text. Each case gets
 * a fresh buffer and a line width; its lambda makes the calls, and both View() and Size() must
 * then match the expected text. The cases cover padding, alignment and the cut at a field's or the
 * line's width.
 */
#include "reports/ReportLine.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace orv::test {
namespace {

// A field of a record: the text first, then bytes enough for PaddedField to
// read (here other letters, which must not show).
struct Field {
  // PaddedField may read up to kFieldReach bytes beyond the text, so the '#' letters keep such
  // reads inside the string and show up if they are copied.
  explicit Field(std::string text) : length(text.size()) {
    bytes = text + std::string(ReportLine::kFieldReach, '#');
  }
  std::string_view View() const { return std::string_view(bytes).substr(0, length); }
  std::string bytes;
  std::size_t length;
};

struct Case {
  const char* what;
  std::size_t width;
  std::function<void(ReportLine&)> write;
  std::string expected;
};

TEST(ReportLine, WritesFieldsAndCutsAtItsWidth) {
  const Field name("Kari Hansen"), longName("A Very Long Name Of Twenty-Eight"), empty("");
  const Case cases[] = {
      {"padded text", 20, [](ReportLine& l) { l.Padded("Oslo", 6); l.Append('|'); }, "Oslo  |"},
      {"padded text cut to its width", 20, [](ReportLine& l) { l.Padded("Stavanger", 4); }, "Stav"},
      {"field", 40, [&](ReportLine& l) { l.PaddedField(name.View(), 25); l.Append('|'); },
       "Kari Hansen              |"},
      {"field cut to its width", 40, [&](ReportLine& l) { l.PaddedField(longName.View(), 25); l.Append('|'); },
       "A Very Long Name Of Twent|"},
      {"empty field", 40, [&](ReportLine& l) { l.PaddedField(empty.View(), 5); l.Append('|'); }, "     |"},
      {"field past the line's width", 10, [&](ReportLine& l) { l.Append("1234"); l.PaddedField(name.View(), 25); },
       "1234Kari H"},
      {"field wider than a move", 40, [&](ReportLine& l) { l.PaddedField(name.View(), 34); l.Append('|'); },
       "Kari Hansen                       |"},
      {"numbers right-aligned", 40,
       [](ReportLine& l) {
         // Values of one to five digits, with both sides of the step from 999 to 1000.
         for (long n : {0L, 7L, 42L, 999L, 1000L, 65535L}) l.RightAligned(n, 6);
       },
       "     0     7    42   999  1000 65535"},
      {"a longer number kept whole", 20, [](ReportLine& l) { l.RightAligned(32767, 4); l.Append('|'); }, "32767|"},
      {"six digits and negative numbers", 30,
       [](ReportLine& l) {
         l.RightAligned(123456, 8);
         l.RightAligned(-12, 5);
         // Ten characters in a width of 3: right-aligned numbers outgrow their width and are never
         // cut to it.
         l.RightAligned(-123456789, 3);
       },
       "  123456  -12-123456789"},
      {"numbers left-aligned", 20,
       [](ReportLine& l) {
         l.LeftAligned(1, 3);
         l.Append(':');
         l.LeftAligned(999, 3);
         l.Append(':');
         // Left-aligned numbers are cut instead, so 12345 in a width of 3 leaves 123.
         l.LeftAligned(12345, 3);
         l.Append(':');
         l.LeftAligned(-5, 4);
         l.Append('|');
       },
       "1  :999:123:-5  |"},
      {"a number past the line's width", 8, [](ReportLine& l) { l.Append("abcde"); l.RightAligned(4321, 6); },
       "abcde  4"},
      {"nothing past the width", 3, [](ReportLine& l) { l.Append("abcdef"); l.Append('g'); l.LeftAligned(5, 3); },
       "abc"},
  };
  for (const Case& c : cases) {
    // The line knows just a pointer and a width, so the buffer must hold the widest case, 40, plus
    // kSpare for writes that reach beyond the width.
    std::array<char, 64 + ReportLine::kSpare> storage;
    // Filled with 'x' so that a blank the line failed to write can't pass for one: the empty field
    // must really put down five.
    storage.fill('x');
    ReportLine line(storage.data(), c.width);
    c.write(line);
    EXPECT_EQ(line.View(), c.expected) << c.what;
    EXPECT_EQ(line.Size(), c.expected.size()) << c.what;
  }
}

}  // namespace
}  // namespace orv::test
