/*
 * Checks how a search compares text: letters, those of the code page included, fold to capitals,
 * and the matcher looks for the text anywhere in the one user field its kind selects. The fold is
 * tested by character and by string, the matcher with a table of texts and fields, all by direct
 * calls.
 */
#include <gtest/gtest.h>

#include "search/SearchFold.h"
#include "search/TextSearch.h"
#include "support/TestBoard.h"

namespace orv::test {
namespace {

TEST(SearchFold, LettersInBothCasesFoldAndNothingElse) {
  const std::pair<std::uint8_t, std::uint8_t> folded[] = {
      {'a', 'A'},   {'z', 'Z'},   {0x91, 0x92}, {0x9B, 0x9D}, {0x86, 0x8F}, {0x84, 0x8E},
      {0x94, 0x99}, {0x81, 0x9A}, {0x82, 0x90}, {0x87, 0x80}, {0xA4, 0xA5},
  };
  for (const auto& [small, capital] : folded) {
    EXPECT_EQ(SearchFoldChar(small), capital) << int(small);
    // A capital must fold to itself, so that folding a text twice gives the same as folding it
    // once.
    EXPECT_EQ(SearchFoldChar(capital), capital) << int(capital);
    EXPECT_TRUE(SearchTextChars().test(small));
    EXPECT_TRUE(SearchTextChars().test(capital));
  }
  // Letters without a capital in the code page, and everything that is no letter.
  for (const int same : {0x7B, 0x40, 0x31, 0x20, 0x83, 0x85, 0xA0, 0xE1, 0x98,
                         0x09}) {  // { @ 1 blank, small a with three accents, sharp s, y diaeresis, tab
    EXPECT_EQ(SearchFoldChar(static_cast<std::uint8_t>(same)), same);
  }
  EXPECT_FALSE(SearchTextChars().test(0xE1));
  EXPECT_FALSE(SearchTextChars().test(0x09));
  // The literals are split because a hex escape takes in all hex digits after it: in "\xA4and" the
  // a would become part of the number.
  EXPECT_EQ(SearchFold("M\x81ller \xA4"
                       "and\x82"),
            "M\x9ALLER \xA5"
            "AND\x90");
}

TEST(SearchFold, TextMatchRules) {
  // For "AAB" in "aaab" the try at offset 0 fails on the third character and the one at offset 1
  // succeeds. An empty text matches a filled field but not an empty one.
  struct Case {
    SearchKind kind;
    std::string text, field;
    bool matches;
  } cases[] = {
      {SearchKind::Name, "ANDERS", "Jens Andersen", true},
      {SearchKind::Name, "ANDERS", "anders ohlsen", true},
      {SearchKind::Name, "sen", "Jens Andersen", true},          // at the very end
      {SearchKind::Name, "AAB", "aaab", true},                   // after a false start
      {SearchKind::Name, "jens andersen", "Jens Andersen", true},  // the whole field
      {SearchKind::Name, "JENS ANDERSENS", "Jens Andersen", false},
      {SearchKind::Name, "", "Someone", true},
      {SearchKind::Name, "", "", false},
      {SearchKind::City, "\x90", "\x82vian", true},
      {SearchKind::City, "x", "", false},
      {SearchKind::Password, "cret", "SECRET", true},
      {SearchKind::Password, "secrets", "secret", false},
  };
  for (const auto& c : cases) {
    UserRecord user;
    // The two fields not searched hold "Other", so a matcher that read the wrong one would miss a
    // text such as "cret".
    user.SetName(c.kind == SearchKind::Name ? c.field : "Other");
    user.SetCity(c.kind == SearchKind::City ? c.field : "Other");
    user.SetPassword(c.kind == SearchKind::Password ? c.field : "Other");
    EXPECT_EQ(TextMatcher(c.kind, c.text).Matches(user), c.matches) << c.text << " in " << c.field;
  }
}

}  // namespace
}  // namespace orv::test
