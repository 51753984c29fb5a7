/*
 * Runs the whole program on a scripted console to check how a user's profile dump is posted as a
 * message. Each test lays out a Board's files, queues keys and callbacks, and only then starts the
 * run. The callbacks look at the screen or change files between two key presses, so their place in
 * the script matters. Afterwards the bytes of the message base are compared with the counters,
 * index entries and text the posting should have left.
 */
#include <gtest/gtest.h>

#include "data/hudson/MessageBaseFiles.h"
#include "support/Keys.h"
#include "support/RunProgram.h"
#include "support/Screens.h"

namespace orv::test {
namespace {

const Key kAltF9 = Ext(scan::kAltF9);

// Ola Nordmann (record 1) has questionnaire answers; the base is empty.
struct Board : TestBoard {
  Board() {
    config.SetQuestionnaireFile("QUESTION.ANS");
    const std::string answers = "** Ola Nordmann answered it.\r\nAge: 50\r\n";
    WriteBytes("QUESTION.ANS", std::vector<std::uint8_t>(answers.begin(), answers.end()));
    Write();
    WriteEmptyBase(*this);
  }
};

// Alt-F9 on Ola, then Y at the offer: the board field waits.
void AskToPost(ScriptedConsole& console) { console.Press(Ext(scan::kRight)).Press(kAltF9).Type("y"); }

bool Shows(const Frame& f, const std::string& text) { return ScreenText(f).find(text) != std::string::npos; }

TEST(ProfileMessage, TheDumpGoesToBoardOneFromTheSysopNamedInConfigBbsNow) {
  Board board;
  ScriptedConsole console;
  // The fixed clock makes the header's time and date predictable: 09:05 and 12-20-26, month first.
  console.SetNow(ClockReading{2026, 12, 20, 0, 9, 5, 0, 0});
  console.Press(Ext(scan::kRight)).Press(kAltF9).Then([&](const Frame&) {
    board.bbs.SetSysopName("New Sysop");  // read again for the posting
    // The file changes while the offer is on the screen, so a name kept from the start of the
    // program would show up as the wrong sender below.
    board.WriteBytes("CONFIG.BBS", {board.bbs.bytes().begin(), board.bbs.bytes().end()});
  });
  console.Type("y").Then([](const Frame& f) {
    EXPECT_EQ(TextAt(f, 10, 25, 26), "Please enter board-number:");
    EXPECT_EQ(f.at(10, 25).attr, 0x70);
    // The field is three characters wide: the proposed 1 and two fill characters.
    EXPECT_EQ(TextAt(f, 10, 52, 3), "1\xB0\xB0");
    EXPECT_EQ(f.at(10, 52).attr, 0x30);
    EXPECT_EQ(f.at(8, 22).ch, 0xC9);
    EXPECT_TRUE(f.cursorVisible);
  });
  console.Press(kEnterKey).Then([](const Frame& f) {
    EXPECT_TRUE(Shows(f, "Message written to \"Ola Nordmann\""));
    EXPECT_FALSE(f.cursorVisible);
  });
  console.Press(kEnterKey).Press(kEscKey);
  RunToExit(board, console);

  const BaseBytes base = ReadBase(board);
  const auto& info = base.at("MSGINFO.BBS");
  // Offset 2 holds the highest message number and 4 the total. From 6 on each board has a two-byte
  // count, board 1 first.
  EXPECT_EQ(U16(info, 2), 1u);
  EXPECT_EQ(U16(info, 4), 1u);
  EXPECT_EQ(U16(info, 6), 1u);
  // An index entry is three bytes: the message number, low byte first, and then the board.
  EXPECT_EQ(base.at("MSGIDX.BBS"), (std::vector<std::uint8_t>{1, 0, 1}));
  EXPECT_EQ(Text(base.at("MSGTOIDX.BBS"), 0), "Ola Nordmann");

  auto dump = board.Bytes("1.ORV");
  ASSERT_EQ(dump.back(), 0x1A);
  // The Ctrl-Z that ends the dump file is not part of the message, so it must go before the sizes
  // and texts are compared.
  dump.pop_back();
  const auto& h = base.at("MSGHDR.BBS");
  ASSERT_EQ(h.size(), 187u);
  EXPECT_EQ(U16(h, 0), 1u);
  EXPECT_EQ(U16(h, 8), 0u);
  // The number of blocks is rounded up: 255 bytes of text take one block, 256 take two.
  EXPECT_EQ(U16(h, 10), (dump.size() + 254) / 255);
  EXPECT_EQ(h[24], 0x48);
  EXPECT_EQ(h[26], 1);
  EXPECT_EQ(Text(h, 27), "09:05");
  EXPECT_EQ(Text(h, 33), "12-20-26");
  EXPECT_EQ(Text(h, 42), "Ola Nordmann");
  EXPECT_EQ(Text(h, 78), "New Sysop");
  EXPECT_EQ(Text(h, 114), "Your 'record' at this BBS...");

  const auto& txt = base.at("MSGTXT.BBS");
  ASSERT_EQ(txt.size(), 256 * U16(h, 10));
  std::vector<std::uint8_t> text;
  for (std::size_t b = 0; b < txt.size() / 256; ++b) {
    const auto block = Record(txt, 256, b);
    // A block of 256 bytes starts with the length of its text, at most 255; what lies behind that
    // length is no text and is left out.
    text.insert(text.end(), block.begin() + 1, block.begin() + 1 + block[0]);
  }
  EXPECT_EQ(text, dump) << "the dump without its Ctrl-Z";
}

TEST(ProfileMessage, BoardsOutsideOneToTwoHundredAreRefusedWithError37) {
  // 201 is the first number too high. 256 would become 0 if it were cut to one byte, so it shows
  // that the number is checked as typed.
  for (const char* typed : {"0", "201", "255", "256", "000"}) {
    Board board;
    ScriptedConsole console;
    AskToPost(console);
    console.Type(typed).Press(kEnterKey).Then([&](const Frame& f) {
      EXPECT_TRUE(Shows(f, "  ERROR #37  ")) << typed;
      EXPECT_TRUE(Shows(f, "The number specified is not in the range:"));
      EXPECT_TRUE(Shows(f, "1 -> 200 (Both inclusive)"));
    });
    // Once the error is acknowledged the field is back with its proposed 1, not with the refused
    // number.
    console.Press(kEnterKey).Then([&](const Frame& f) { EXPECT_EQ(TextAt(f, 10, 52, 3), "1\xB0\xB0") << typed; });
    console.Press(kEscKey).Then([](const Frame& f) {
      EXPECT_FALSE(Shows(f, "board-number")) << "Esc leaves at once";
      EXPECT_EQ(TextAt(f, 3, 3, 15), "Name        : [");
    });
    console.Press(kEscKey);
    // The script has not run yet, so this is the base as the board laid it out.
    const BaseBytes before = ReadBase(board);
    RunToExit(board, console);
    EXPECT_EQ(ReadBase(board), before) << typed;
  }
}

TEST(ProfileMessage, BoardTwoHundredIsCounted) {
  Board board;
  ScriptedConsole console;
  AskToPost(console);
  console.Type("200").Press(kEnterKey).Press(kEnterKey).Press(kEscKey);
  RunToExit(board, console);
  const auto info = board.Bytes("MSGINFO.BBS");
  // The count of board 200 lies at 6 + 2 * 199 = 404.
  EXPECT_EQ(U16(info, 404), 1u);
  EXPECT_EQ(board.Bytes("MSGIDX.BBS"), (std::vector<std::uint8_t>{1, 0, 200}));
}

TEST(ProfileMessage, AFileThatCannotBeOpenedIsReportedAndNothingIsWritten) {
  const struct {
    const char* missing;
    const char* line;
  } cases[] = {
      {"MSGIDX.BBS", "I cannot find/open the messagebase file MSGIDX.BBS"},
      {"MSGINFO.BBS", "I cannot find/open the messagebase file MSGINFO.BBS"},
      {"MSGHDR.BBS", "I cannot find/open the messagebase file MSGHDR.BBS"},
      {"MSGTOIDX.BBS", "I cannot find/open the messagebase file MSGTOIDX.BBS"},
      {"MSGTXT.BBS", "I cannot find/open the messagebase file MSGTXT.BBS"},
      {"1.ORV", "I cannot find/open the previously dumped user profile."},
  };
  for (const auto& c : cases) {
    Board board;
    // The errors are numbered in the order of the cases, from 31 for MSGIDX.BBS to 36 for 1.ORV,
    // so moving a case changes the number it expects.
    const int number = 31 + static_cast<int>(&c - cases);
    ScriptedConsole console;
    AskToPost(console);
    console.Then([&](const Frame&) { board.Remove(c.missing); });  // after the dump is written
    const auto before = std::make_shared<BaseBytes>();
    // The base is read after the file was removed and before Enter starts the posting, so the
    // comparison at the end covers exactly what the posting did. The callback fills the shared
    // object during the run, long after this line.
    console.Then([&, before](const Frame&) { *before = ReadBase(board); });
    console.Press(kEnterKey).Then([&](const Frame& f) {
      EXPECT_TRUE(Shows(f, "  ERROR #" + std::to_string(number) + "  ")) << c.missing;
      EXPECT_TRUE(Shows(f, c.line));
      EXPECT_TRUE(Shows(f, "No message will be generated."));
    });
    console.Press(kEnterKey).Then([&](const Frame& f) {
      EXPECT_FALSE(Shows(f, "Working...")) << c.missing;
      EXPECT_EQ(TextAt(f, 3, 3, 15), "Name        : [");
    });
    console.Press(kEscKey);
    RunToExit(board, console);
    EXPECT_EQ(ReadBase(board), *before) << c.missing;
  }
}

TEST(ProfileMessage, AFullBaseIsSaidSoAndLeftAsItIs) {
  Board board;
  // The size is 6 bytes and a two-byte count for each of the 200 boards. With the highest number
  // at 65535 the next one would no longer fit into its two bytes.
  std::vector<std::uint8_t> info(406, 0);
  info[2] = info[3] = 0xFF;  // message number 65535 taken
  board.WriteBytes("MSGINFO.BBS", info);
  const BaseBytes before = ReadBase(board);
  ScriptedConsole console;
  AskToPost(console);
  console.Press(kEnterKey).Then([](const Frame& f) {
    EXPECT_TRUE(Shows(f, "The message base is full: no message will be generated"));
  });
  console.Press(kEnterKey).Press(kEscKey);
  RunToExit(board, console);
  EXPECT_EQ(ReadBase(board), before);
}

TEST(ProfileMessage, APostingStoppedAfterItsHeaderIsCompletedFirstAndSaidSo) {
  Board board;
  // Message 1 of an earlier posting: its text block and header are there,
  // its index entries and counters are not.
  std::vector<std::uint8_t> header(187, 0);
  header[0] = 1;                 // number 1
  header[10] = 1;                // one block, the first
  header[26] = 5;                // board 5
  header[42] = 4;                // to "Kari"
  header[43] = 'K', header[44] = 'a', header[45] = 'r', header[46] = 'i';
  board.WriteBytes("MSGHDR.BBS", header);
  // The first byte is the block's length, so this block holds a single character of text.
  board.WriteBytes("MSGTXT.BBS", std::vector<std::uint8_t>(256, 1));
  ScriptedConsole console;
  AskToPost(console);
  console.Press(kEnterKey).Then([](const Frame& f) {
    EXPECT_TRUE(Shows(f, "Message #1 of a stopped posting completed")) << ScreenText(f);
  });
  console.Press(kEnterKey).Then([](const Frame& f) { EXPECT_TRUE(Shows(f, "Message written to \"Ola Nordmann\"")); });
  console.Press(kEnterKey).Press(kEscKey);
  RunToExit(board, console);
  const BaseBytes base = ReadBase(board);
  // The completed message 1 in board 5 comes first, and the new posting takes the next number, 2,
  // in board 1.
  EXPECT_EQ(base.at("MSGIDX.BBS"), (std::vector<std::uint8_t>{1, 0, 5, 2, 0, 1}));
  EXPECT_EQ(Text(base.at("MSGTOIDX.BBS"), 0), "Kari");
  // A name entry takes 36 bytes, its length byte and room for 35 characters, so the second begins
  // at 36.
  EXPECT_EQ(Text(base.at("MSGTOIDX.BBS"), 36), "Ola Nordmann");
  const auto& info = base.at("MSGINFO.BBS");
  EXPECT_EQ(U16(info, 2), 2u);
  EXPECT_EQ(U16(info, 4), 2u);
  EXPECT_EQ(U16(info, 6 + 2 * 4), 1u);  // board 5
  EXPECT_EQ(U16(info, 6), 1u);          // board 1
}

TEST(ProfileMessage, MissingConfigBbsEndsTheProgramWithError9) {
  Board board;
  ScriptedConsole console;
  // The file goes only after the program has started and made its offer, so it is the reading for
  // the posting that fails.
  console.Press(Ext(scan::kRight)).Press(kAltF9).Then([&](const Frame&) { board.Remove("CONFIG.BBS"); });
  console.Type("y").Then([](const Frame& f) { EXPECT_TRUE(Shows(f, "  ERROR #9  ")); });
  console.Press(kEnterKey);
  // The exit code is the number of the error shown, and Enter on the message is the last key the
  // program needs.
  EXPECT_EQ(RunOn(board, console).exitCode, 9);
  EXPECT_EQ(board.Bytes("MSGIDX.BBS").size(), 0u);
}

}  // namespace
}  // namespace orv::test
