/*
 * Feeds terminal byte sequences to a KeyDecoder and compares the keys that come out. Feed takes
 * bytes together with a time in milliseconds, Tick moves the time on so that an unfinished escape
 * is settled, and HasKey and PopKey empty the queue in order. State carries over between Feed
 * calls, which the tests use to cut sequences, pastes and mouse reports into pieces. Mouse reports
 * travel through the same queue as keys, and only when the options ask for them.
 */
#include "platform/KeyDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv {
namespace {

// All bytes arrive at time 0 and the tick comes at 1000, past the escape delay, so a trailing lone
// ESC or ESC [ is settled before the queue is read.
std::vector<Key> Decode(std::string_view bytes, KeyDecoderOptions options = {}) {
  KeyDecoder decoder(options);
  decoder.Feed(bytes, 0);
  decoder.Tick(1000);
  std::vector<Key> keys;
  while (decoder.HasKey()) keys.push_back(decoder.PopKey());
  return keys;
}

// A key is written as character, then scan code. Character 0 means the scan code alone tells the
// key, as for cursor keys and Alt-letters; scan code 0 goes with a code page character that has no
// US key, such as 0x91.
struct Case {
  const char* what;
  std::string bytes;
  std::vector<Key> keys;
};

// Modifiers in a sequence are sent as 1 plus a sum of Shift 1, Alt 2 and Ctrl 4. In ESC [1;3P the
// 3 is therefore Alt, giving Alt-F1 as 0x68, and 5 is Ctrl, giving 0x5E. In the kitty form a
// number after a colon is the kind of event: 2 is a repeat and gives a key, 3 is a release and
// gives none.
TEST(KeyDecoder, DecodesTheTable) {
  // Some literals are split, as in "\x1b" "d", because a hex escape would otherwise swallow a
  // following letter that is a hex digit. The length cases turn on 64 bytes: ESC [ and 62 digits
  // fill them without a final byte and are dropped, so the next 1 and A are plain keys. ESC O, 60
  // semicolons, 1 and A make exactly 64 with the final byte in place, and still give the Up key.
  const Case cases[] = {
      // plain keys with the scan codes of their US keyboard keys
      {"letters", "aA", {{'a', 0x1E}, {'A', 0x1E}}},
      {"digits and punctuation", "1!-=/ ", {{'1', 0x02}, {'!', 0x02}, {'-', 0x0C}, {'=', 0x0D}, {'/', 0x35}, {' ', 0x39}}},
      {"Enter, Tab, Backspace", "\r\t\x7f", {{13, 0x1C}, {9, 0x0F}, {8, 0x0E}}},
      {"Ctrl-Enter, Ctrl-Backspace", "\n\x08", {{10, 0x1C}, {127, 0x0E}}},
      {"Ctrl-letters", "\x01\x03\x1a", {{1, 0x1E}, {3, 0x2E}, {26, 0x2C}}},
      {"lone Esc", "\x1b", {{27, 0x01}}},
      {"two Escs", "\x1b\x1b", {{27, 0x01}, {27, 0x01}}},
      // UTF-8 into the code page
      {"Nordic letters", "\xC3\xA6\xC3\xB8\xC3\xA5\xC3\x86\xC3\x98\xC3\x85",
       {{0x91, 0}, {0x9B, 0}, {0x86, 0}, {0x92, 0}, {0x9D, 0}, {0x8F, 0}}},
      {"unknown character dropped", "\xE2\x82\xAC" "a", {{'a', 0x1E}}},
      // Alt by ESC prefix
      {"Alt-letters", "\x1b" "d\x1b" "e\x1b" "J\x1b" "u", {{0, 0x20}, {0, 0x12}, {0, 0x24}, {0, 0x16}}},
      {"Alt-digits", "\x1b" "1\x1b" "9\x1b" "0", {{0, 0x78}, {0, 0x80}, {0, 0x81}}},
      {"Alt-[ after the delay", "\x1b[", {{0, 0x1A}}},
      {"Alt-O after the delay", "\x1bO", {{0, 0x18}}},
      // xterm
      {"arrows CSI and SS3", "\x1b[A\x1b[B\x1bOC\x1bOD", {{0, 0x48}, {0, 0x50}, {0, 0x4D}, {0, 0x4B}}},
      {"Home End CSI and SS3", "\x1b[H\x1b[F\x1bOH\x1bOF", {{0, 0x47}, {0, 0x4F}, {0, 0x47}, {0, 0x4F}}},
      {"F1-F4 SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {{0, 0x3B}, {0, 0x3C}, {0, 0x3D}, {0, 0x3E}}},
      {"F5-F12", "\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24~", {{0, 0x3F}, {0, 0x40}, {0, 0x44}, {0, 0x85}, {0, 0x86}}},
      {"Alt-F1 Shift-F1 Ctrl-F1", "\x1b[1;3P\x1b[1;2P\x1b[1;5P", {{0, 0x68}, {0, 0x54}, {0, 0x5E}}},
      {"Ctrl-F5 Alt-F10 Shift-F10", "\x1b[15;5~\x1b[21;3~\x1b[21;2~", {{0, 0x62}, {0, 0x71}, {0, 0x5D}}},
      {"Ctrl cursor keys", "\x1b[1;5D\x1b[1;5C\x1b[1;5F\x1b[6;5~\x1b[1;5H\x1b[5;5~",
       {{0, 0x73}, {0, 0x74}, {0, 0x75}, {0, 0x76}, {0, 0x77}, {0, 0x84}}},
      {"Ins Del PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {{0, 0x52}, {0, 0x53}, {0, 0x49}, {0, 0x51}}},
      {"Shift-Tab", "\x1b[Z", {{0, 0x0F}}},
      {"modifyOtherKeys Ctrl-+", "\x1b[27;5;43~", {}},
      {"modifyOtherKeys Alt-a", "\x1b[27;3;97~", {{0, 0x1E}}},
      // VT220, PuTTY, tmux
      {"VT220 Home End and F1-F4", "\x1b[1~\x1b[4~\x1b[11~\x1b[14~", {{0, 0x47}, {0, 0x4F}, {0, 0x3B}, {0, 0x3E}}},
      {"F13-F20 as Shift-F3..F10", "\x1b[25~\x1b[34~", {{0, 0x56}, {0, 0x5D}}},
      {"Alt by ESC before a sequence", "\x1b\x1b[A\x1b\x1bOP\x1b\x1b[11~", {{0, 0x98}, {0, 0x68}, {0, 0x68}}},
      // rxvt
      {"rxvt Ctrl and Shift suffixes", "\x1b[11^\x1b[12$\x1b[7^\x1b[8^", {{0, 0x5E}, {0, 0x55}, {0, 0x77}, {0, 0x75}}},
      {"rxvt Ctrl-arrows", "\x1bOa\x1bOb\x1bOc\x1bOd", {{0, 0x8D}, {0, 0x91}, {0, 0x74}, {0, 0x73}}},
      {"rxvt Shift-arrows", "\x1b[a\x1b[d", {{0, 0x48}, {0, 0x4B}}},
      // Linux console
      {"Linux F1-F5", "\x1b[[A\x1b[[E", {{0, 0x3B}, {0, 0x3F}}},
      // keypad in application mode
      {"keypad minus and plus", "\x1bOm\x1bOk", {{'-', 0x4A}, {'+', 0x4E}}},
      {"Ctrl-keypad minus and plus", "\x1bO5m\x1b[1;5m\x1bO5k\x1b[1;5k", {{0, 0x8E}, {0, 0x8E}, {0, 0x90}, {0, 0x90}}},
      {"keypad digits and Enter", "\x1bOp\x1bOy\x1bOM", {{'0', 0x52}, {'9', 0x49}, {13, 0x1C}}},
      // kitty keyboard protocol
      {"kitty Esc and Ctrl-[", "\x1b[27u\x1b[91;5u", {{27, 0x01}, {27, 0x1A}}},
      {"kitty text keys", "\x1b[97u\x1b[97;2;65u\x1b[49;2;33u", {{'a', 0x1E}, {'A', 0x1E}, {'!', 0x02}}},
      {"kitty Alt and Ctrl letters", "\x1b[109;3u\x1b[97;5u", {{0, 0x32}, {1, 0x1E}}},
      {"kitty Enter Tab Backspace", "\x1b[13u\x1b[9u\x1b[127u\x1b[127;5u", {{13, 0x1C}, {9, 0x0F}, {8, 0x0E}, {127, 0x0E}}},
      {"kitty releases are no keys", "\x1b[97;1:3u\x1b[1;1:3A", {}},
      {"kitty repeats are keys", "\x1b[1;1:2B", {{0, 0x50}}},
      {"kitty keypad", "\x1b[57412u\x1b[57413;5u", {{'-', 0x4A}, {0, 0x90}}},
      {"kitty F3 and Alt-F4", "\x1b[13~\x1b[1;3S", {{0, 0x3D}, {0, 0x6B}}},
      {"kitty modifier keys are no keys", "\x1b[57442;5u\x1b[57442;1:3u", {}},
      {"kitty Nordic text", "\x1b[248;1;248u", {{0x9B, 0}}},
      // no keys
      {"replies and mouse reports", "\x1b[?1u\x1b[<0;10;5M\x1b[I\x1b[32;10;5M", {}},
      {"X10 mouse reports", "\x1b[M !!a\x1b[M\xff\xff\xff" "b", {{'a', 0x1E}, {'b', 0x30}}},
      {"a sequence without its final byte in 64 bytes", "\x1b[" + std::string(62, '1') + "1A",
       {{'1', 0x02}, {'A', 0x1E}}},
      {"an SS3 sequence without its final byte in 64 bytes", "\x1bO" + std::string(62, '1') + "1A",
       {{'1', 0x02}, {'A', 0x1E}}},
      {"an SS3 sequence of 64 bytes with its final byte", "\x1bO" + std::string(60, ';') + "1A", {{0, 0x48}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.keys) << c.what;
}

// Pasted text comes out as pasted characters, its control bytes and
// sequences dropped, the end mark found also when it arrives in pieces.
TEST(KeyDecoder, PastedTextIsOnlyText) {
  // The third value marks a pasted character. The same d typed after the end mark is expected
  // without it.
  const Key a{'a', 0x1E, true}, d{'d', 0x20, true}, oe{0x9B, 0, true};
  // Inside a paste only the ESC byte of ESC [ A goes, so [ and A remain as text, and the Enter is
  // dropped. Once the end mark is complete, ESC d means Alt-D again, as the case in four pieces
  // shows.
  const struct {
    const char* what;
    std::vector<std::string> pieces;
    std::vector<Key> keys;
  } cases[] = {
      {"Esc d, Enter and a cursor key", {"\x1b[200~\x1b" "d\r\x1b[Aa\x1b[201~"},
       {d, {'[', 0x1A, true}, {'A', 0x1E, true}, a}},
      {"keys after the paste", {"\x1b[200~a\x1b[201~d"}, {a, {'d', 0x20}}},
      {"UTF-8 and the end mark in pieces", {"\x1b[200~\xc3", "\xb8\x1b[2", "01~", "\x1b" "d"}, {oe, {0, 0x20}}},
      {"a DEL byte inside the paste", {"\x1b[200~a\x7f" "d\x1b[201~"}, {a, d}},
      {"the end mark split after its fifth byte", {"\x1b[200~a\x1b[201", "~d"}, {a, {'d', 0x20}}},
  };
  for (const auto& c : cases) {
    KeyDecoder decoder;
    // One decoder takes all the pieces at the same time value, so half a UTF-8 character or half
    // an end mark has to be kept from one call to the next.
    for (const std::string& piece : c.pieces) decoder.Feed(piece, 0);
    decoder.Tick(1000);
    std::vector<Key> keys;
    while (decoder.HasKey()) keys.push_back(decoder.PopKey());
    EXPECT_EQ(keys, c.keys) << c.what;
  }
}

// ESC [27u is a complete Esc key, so no delay is involved. It is taken from between a and b, which
// keep their order, and the second call finds none left.
TEST(KeyDecoder, EscapeTakenOutOfTheKeysAlone) {
  KeyDecoder decoder;
  decoder.Feed("a\x1b[27ub", 0);
  EXPECT_TRUE(decoder.TakeEscape());
  EXPECT_FALSE(decoder.TakeEscape());
  EXPECT_EQ(decoder.PopKey(), (Key{'a', 0x1E}));
  EXPECT_EQ(decoder.PopKey(), (Key{'b', 0x30}));
  EXPECT_FALSE(decoder.HasKey());
}

// The two bytes trade places against the default: with erase set to 0x08 that byte is Backspace,
// character 8, and 0x7F becomes Ctrl-Backspace, character 127.
TEST(KeyDecoder, BackspaceIsTheTtysEraseCharacter) {
  KeyDecoderOptions options;
  options.erase = 0x08;
  EXPECT_EQ(Decode("\x08\x7f", options), (std::vector<Key>{{8, 0x0E}, {127, 0x0E}}));
}

// The top bit stands for Alt: 0xE4 less 0x80 is 0x64, the letter d with scan code 0x20, and 0xEA
// gives j with 0x24. Without the option such bytes are read as UTF-8.
TEST(KeyDecoder, EightBitMetaIsAlt) {
  KeyDecoderOptions options;
  options.eightBitMeta = true;
  EXPECT_EQ(Decode("\xE4\xEA", options), (std::vector<Key>{{0, 0x20}, {0, 0x24}}));
}

TEST(KeyDecoder, EscWaitsForTheDelay) {
  KeyDecoder decoder({.escDelayMs = 40});
  decoder.Feed("\x1b", 100);
  EXPECT_FALSE(decoder.HasKey());
  // The ESC came at 100 and is due at 140, which leaves 30 at time 110.
  EXPECT_EQ(decoder.MsUntilDue(110), 30);
  decoder.Tick(139);
  EXPECT_FALSE(decoder.HasKey());
  decoder.Feed("[", 139);  // a sequence arriving in pieces
  // 170 is past the first due time of 140, so the [ that came at 139 must have extended the wait;
  // otherwise Alt-[ would come out here and the A would be a letter.
  decoder.Tick(170);
  EXPECT_FALSE(decoder.HasKey());
  decoder.Feed("A", 175);
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.PopKey(), (Key{0, 0x48}));
  // With nothing pending there is no due time, and -1 says so.
  EXPECT_EQ(decoder.MsUntilDue(175), -1);

  decoder.Feed("\x1b", 200);
  decoder.Feed("s", 220);
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.PopKey(), (Key{0, 0x1F}));  // Alt-S

  decoder.Feed("\x1b", 300);
  // Exactly 40 after the ESC: the delay has run out at its due time, not one millisecond later.
  decoder.Tick(340);
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.PopKey(), (Key{27, 0x01}));
}

TEST(KeyDecoder, TracksKittyModifierKeys) {
  KeyDecoder decoder;
  // The steps share one decoder, so their order matters. Each pair is Alt, then Ctrl. Left and
  // right keys count separately: releasing the right Ctrl leaves Ctrl held while the left one is
  // down. The last step presses Ctrl and then sends a plain a, whose missing modifier clears Ctrl
  // although no release was seen.
  const struct {
    const char* bytes;
    ShiftState held;
  } steps[] = {
      {"\x1b[57443;3u", {true, false}},         // left Alt pressed
      {"\x1b[57448;7u", {true, true}},          // right Ctrl pressed
      {"\x1b[57443;5:3u", {false, true}},       // left Alt released
      {"\x1b[57442;5u", {false, true}},         // left Ctrl pressed
      {"\x1b[57448;5:3u", {false, true}},       // right Ctrl released, left still down
      {"\x1b[57442;1:3u", {false, false}},      // left Ctrl released
      {"\x1b[57442;5u\x1b[97u", {false, false}},  // a key without Ctrl: Ctrl is up
  };
  for (const auto& step : steps) {
    decoder.Feed(step.bytes, 0);
    // Adding 1 skips the ESC byte, which would disturb the terminal showing the message.
    EXPECT_EQ(decoder.Held(), step.held) << step.bytes + 1;
  }
}

TEST(KeyDecoder, AmbientModifiersApplyToCursorKeys) {
  KeyDecoder decoder;
  decoder.SetAmbient({false, false, true});
  // The ambient Ctrl turns Left into 0x73 and the keypad minus into 0x8E, as if the sequences had
  // carried it, while the typed minus stays an ordinary character.
  decoder.Feed("\x1b[D\x1bOm-", 0);
  std::vector<Key> keys;
  while (decoder.HasKey()) keys.push_back(decoder.PopKey());
  EXPECT_EQ(keys, (std::vector<Key>{{0, 0x73}, {0, 0x8E}, {'-', 0x0C}}));
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// Takes the row first, whereas the reports carry the column first: ESC [<0;10;5M is At(Press, 5,
// 10).
MouseReport At(MouseAction action, int row, int column, MouseButton button = MouseButton::Left) {
  return MouseReport{.action = action, .button = button, .row = row, .column = column};
}

// Sets all three flags outright, so whatever the report held before is replaced.
MouseReport WithMods(MouseReport report, bool shift, bool alt, bool ctrl) {
  report.shift = shift, report.alt = alt, report.ctrl = ctrl;
  return report;
}

// Mouse reports, when taken, come out as reports beside the keys, in the
// order they came; the forms that are no report are dropped as before.
TEST(KeyDecoder, MouseReportsBesideKeys) {
  const Key a{'a', 0x1E}, b{'b', 0x30};
  // In the SGR form the button number is a sum: 0, 1 and 2 are left, middle and right, 4 is Shift,
  // 8 Alt, 16 Ctrl, and 64 and 65 are the wheel, so 28 means all three modifiers on a left press.
  // X10 sends three bytes, each raised by 32: space, * and + are 32, 42 and 43, a left press at
  // column 10, row 11. There # is 3, a release that does not say which button, hence Unknown.
  // Cells count from 1 to 80 across and 1 to 25 down.
  const struct {
    const char* what;
    std::string bytes;
    std::vector<Key> keys;
  } cases[] = {
      {"SGR press and release", "\x1b[<0;10;5M\x1b[<0;10;5m",
       {MouseInput(At(MouseAction::Press, 5, 10)), MouseInput(At(MouseAction::Release, 5, 10))}},
      {"SGR middle and right buttons", "\x1b[<1;1;1M\x1b[<2;80;25M",
       {MouseInput(At(MouseAction::Press, 1, 1, MouseButton::Middle)),
        MouseInput(At(MouseAction::Press, 25, 80, MouseButton::Right))}},
      {"SGR wheel", "\x1b[<64;3;4M\x1b[<65;3;4M",
       {MouseInput(At(MouseAction::WheelUp, 4, 3)), MouseInput(At(MouseAction::WheelDown, 4, 3))}},
      {"SGR modifiers", "\x1b[<4;2;2M\x1b[<8;2;2M\x1b[<16;2;2M\x1b[<28;2;2M",
       {MouseInput(WithMods(At(MouseAction::Press, 2, 2), true, false, false)),
        MouseInput(WithMods(At(MouseAction::Press, 2, 2), false, true, false)),
        MouseInput(WithMods(At(MouseAction::Press, 2, 2), false, false, true)),
        MouseInput(WithMods(At(MouseAction::Press, 2, 2), true, true, true))}},
      {"reports between keys", "a\x1b[<0;7;8Mb", {a, MouseInput(At(MouseAction::Press, 8, 7)), b}},
      {"X10 press, release and wheel", "\x1b[M *+\x1b[M#*+\x1b[Ma*+",
       {MouseInput(At(MouseAction::Press, 11, 10)), MouseInput(At(MouseAction::Release, 11, 10, MouseButton::Unknown)),
        MouseInput(At(MouseAction::WheelDown, 11, 10))}},
      {"motions, sideways wheel and extra buttons dropped", "\x1b[<32;5;5M\x1b[<66;5;5M\x1b[<128;5;5Ma", {a}},
      {"outside the screen dropped", "\x1b[<0;81;5M\x1b[<0;5;26M\x1b[<0;0;5Ma", {a}},
      {"a report with fields missing dropped", "\x1b[<0;5Ma", {a}},
      {"rxvt form and replies still no input", "\x1b[32;10;5M\x1b[?1;2ca", {a}},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.bytes, {.mouse = true}), c.keys) << c.what;
}

// Without the setting nothing changes: reports are no input at all.
TEST(KeyDecoder, MouseReportsDroppedUnlessTaken) {
  // The X10 report must be swallowed with its three bytes, or the space, * and + would come out as
  // typed characters.
  EXPECT_EQ(Decode("\x1b[<0;10;5Ma\x1b[M *+\x1b[<64;3;4M"), (std::vector<Key>{{'a', 0x1E}}));
}

// A report in pieces is the same report; one that never ends is cut as an
// over-long sequence is, and one the delay leaves unfinished is dropped
// whole, never read as keys.
TEST(KeyDecoder, MouseReportsInPiecesAndCut) {
  const Key press = MouseInput(At(MouseAction::Press, 5, 10));
  // Both forms describe the same press: in the X10 one * is 42 - 32 = 10 for the column and % is
  // 37 - 32 = 5 for the row.
  for (const std::string& bytes : {std::string("\x1b[<0;10;5M"), std::string("\x1b[M *%")}) {
    KeyDecoder decoder({.mouse = true});
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      // Checked before each byte, the last one included, so a key appearing early from a partial
      // report is caught.
      EXPECT_FALSE(decoder.HasKey()) << i;
      decoder.Feed(bytes.substr(i, 1), static_cast<std::int64_t>(i));
    }
    ASSERT_TRUE(decoder.HasKey());
    EXPECT_EQ(decoder.PopKey(), press);
  }
  // ESC [<0; is 5 bytes and 59 of the 60 digits fill up the 64. The sixtieth digit and everything
  // after it are then read as ordinary keys.
  EXPECT_EQ(Decode("\x1b[<0;" + std::string(60, '1') + ";5Mab", {.mouse = true}),
            (std::vector<Key>{{'1', 0x02}, {';', 0x27}, {'5', 0x06}, {'M', 0x32}, {'a', 0x1E}, {'b', 0x30}}));
  for (const std::string& unfinished : {std::string("\x1b[<0;10"), std::string("\x1b[M *")}) {
    KeyDecoder decoder({.mouse = true});
    decoder.Feed(unfinished, 0);
    decoder.Tick(1000);
    // If the tick had left the X10 report waiting for its last byte, this a would be swallowed as
    // the row.
    decoder.Feed("a", 1000);
    std::vector<Key> keys;
    while (decoder.HasKey()) keys.push_back(decoder.PopKey());
    EXPECT_EQ(keys, (std::vector<Key>{{'a', 0x1E}})) << unfinished.substr(1);
  }
}

// On a terminal larger than the screen, reports are moved to the screen's
// cells, and those in the margin are dropped.
TEST(KeyDecoder, MouseReportsInTheScreensCells) {
  KeyDecoder decoder({.mouse = true});
  // Row 3, column 11 of the terminal becomes cell 1, 1, so 2 comes off each row and 10 off each
  // column. The report at column 90, row 27 lands on column 80, row 25; column 10, column 91 and
  // row 2 become 0, 81 and 0 and are dropped.
  decoder.SetScreenOrigin(3, 11);
  decoder.Feed("\x1b[<0;11;3M\x1b[<0;90;27M\x1b[<0;10;3M\x1b[<0;91;27M\x1b[<0;11;2M", 0);
  std::vector<Key> keys;
  while (decoder.HasKey()) keys.push_back(decoder.PopKey());
  EXPECT_EQ(keys, (std::vector<Key>{MouseInput(At(MouseAction::Press, 1, 1)), MouseInput(At(MouseAction::Press, 25, 80))}));
}

}  // namespace
}  // namespace orv
