/*
 * Drives the viewer's pack command (F7) with scripted keys and checks both the screens it shows
 * and the files it leaves. RunPack scripts one confirmed pass and the way back out, handing the
 * waiting pass window to the caller's checks; the tests of refused input, unconfirmed passes and
 * help queue their own keys. A board is filled and written to disk before the run, and its
 * in-memory users stay as written, so the rewritten files can be compared with them by original
 * record number. Keys and checks are queued first and take effect in that order once RunToExit
 * starts the program.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "maintenance/MaintenanceBoard.h"
#include "support/WindowScripts.h"
#include "tui/TextHelpers.h"

namespace orv::test {
namespace {

// Both bits on one user: No-Kill wins, so the pack of marked users keeps record 2 of kMarkedBoard.
constexpr std::uint8_t kDeletedNoKill = attrib::kDeleted | attrib::kNoKill;

const std::vector<BoardUser> kMarkedBoard = {
    {"Sysop Sam", 32000}, {"Marked Mary", 10, "12-19-26", attrib::kDeleted},
    {"Marked But No-Kill", 10, "12-19-26", kDeletedNoKill}, {"Plain Paul"}};
// Levels on both sides of the limits used below: 10 and 11 for a purge at 10, two users at 0 of
// which one is No-Kill, and 65535, the highest value a 16-bit level holds.
const std::vector<BoardUser> kLevelBoard = {{"Sysop Sam", 32000}, {"Level Ten", 10},  {"Level Eleven", 11},
                                           {"Level Zero", 0},    {"Zero No-Kill", 0, "12-19-26", attrib::kNoKill},
                                           {"Top Level", 65535}};
// Today is 12-20-26.
const std::vector<BoardUser> kDaysBoard = {{"Sysop Sam", 32000, "12-20-26"}, {"Yesterday", 10, "12-19-26"},
                                          {"Tomorrow", 10, "12-21-26"},     {"Twenty-O-Five", 10, "01-01-05"},
                                          {"Ninety-Nine", 10, "06-15-99"},
                                          {"Old No-Kill", 10, "06-15-99", attrib::kNoKill}};

// The Pack menu's item and what is typed into its field (empty: none).
struct PackChoice {
  char item;
  // Must not be null, since RunPack reads its first character; an empty string skips both the
  // typing and the Enter that ends the field.
  const char* field;
};

// F7 from record 2, the item, its field and the confirmation; `atPass`
// sees the pass window when it waits; then Enter, Esc (the menu) and Esc.
// Returns the record the viewer showed afterwards.
int RunPack(TestBoard& board, const PackChoice& choice, const std::function<void(const Frame&)>& atPass) {
  ScriptedConsole console;
  // Two Downs take a board of three or more users to record 2, so a return value of 0 shows that
  // the pass moved the viewer and not that it never left the first record.
  console.Press(Ext(scan::kDown)).Press(Ext(scan::kDown)).Press(Ext(scan::kF7)).Press(Letter(choice.item));
  if (*choice.field != '\0') console.Type(choice.field).Press(kEnterKey);
  console.Press(kEnterKey);  // Yes in the confirmation
  console.Then(atPass).Press(kEnterKey).Press(kEscKey);
  // Stays -1 if the script ends before the viewer is seen again, which no expected record number
  // matches.
  int shown = -1;
  console.Then([&](const Frame& f) { shown = ShownRecord(f); }).Press(kEscKey);
  RunToExit(board, console);
  return shown;
}

std::string ReportLine(long deleted, const std::string& percent) {
  // The count is padded to 12 columns, so 2 deleted users give eleven blanks and a 2. The space
  // after \xF7 also ends the hex escape, which would otherwise take in a following hex digit.
  return RightAligned(deleted, 12) + " users has been deleted from your userfile \xF7 " + percent + "%";
}

TEST(Pack, EachPassRemovesItsUsersAndKeepsTheRestInStep) {
  // The expected percentages are deleted users over the number of records less one, not over all
  // records: level 10 removes 2 of 6 users and reports 2/5, 40.00, and level 65535 reports 5/5,
  // 100.00, although the No-Kill user remains.
  struct Case {
    const char* what;
    // A reference, so it has to name one of the boards at namespace scope, which outlive the
    // table.
    const std::vector<BoardUser>& users;
    PackChoice choice;
    std::vector<int> kept;
    // The number the user had before the pass; the pass window lists removed users under their old
    // numbers.
    int firstRemoved;
    // For a days purge this is the absence counted to 12-20-26: 01-01-05 is taken as 2005 and
    // gives 8023 days. An absence equal to the limit is enough for removal, so Yesterday goes at 1
    // day.
    std::string figure;  // at column 60 of the first removed user's line
    std::string percent;
  } cases[] = {
      {"marked users, No-Kill kept", kMarkedBoard, {'m', ""}, {0, 2, 3}, 1, "   1 days", "33.33"},
      {"level 10", kLevelBoard, {'p', "10"}, {0, 2, 4, 5}, 1, "   10", "40.00"},
      {"level 0 removes level 0 only", kLevelBoard, {'p', "0"}, {0, 1, 2, 4, 5}, 3, "    0", "20.00"},
      {"level 65535 keeps only No-Kill", kLevelBoard, {'p', "65535"}, {4}, 0, "32000", "100.00"},
      {"365 days: 2005 and 1999 gone, tomorrow kept", kDaysBoard, {'t', "365"}, {0, 1, 2, 5}, 3, "8023 days",
       "40.00"},
      {"1 day: a last call after today is no absence", kDaysBoard, {'t', "1"}, {0, 2, 5}, 1, "   1 days", "60.00"},
      {"0 days removes all but No-Kill", kDaysBoard, {'t', "0"}, {5}, 0, "   0 days", "100.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    FillBoard(board, c.users);
    board.Write();
    // The two files get different modes, so the checks at the end catch a rewrite that loses a
    // mode as well as one that gives both files the same.
    std::filesystem::permissions(board.file("USERS.BBS"), std::filesystem::perms(0640));
    std::filesystem::permissions(board.file("LASTREAD.BBS"), std::filesystem::perms(0600));
    const UserRecord& first = board.users[static_cast<std::size_t>(c.firstRemoved)];
    const long deleted = static_cast<long>(c.users.size() - c.kept.size());
    const int shown = RunPack(board, c.choice, [&](const Frame& f) {
      // The number takes 5 columns and the separator 3, hence 8 plus the length of the name.
      EXPECT_EQ(TextAt(f, 3, 2, 8 + static_cast<int>(first.Name().size())),
                RightAligned(c.firstRemoved, 5) + " : " + first.Name());
      EXPECT_EQ(TextAt(f, 3, 41, 14), "Bergen, Norway");
      EXPECT_EQ(TextAt(f, 3, 61, static_cast<int>(c.figure.size())), c.figure);
      EXPECT_NE(ScreenText(f).find(ReportLine(deleted, c.percent)), std::string::npos) << ScreenText(f);
      EXPECT_NE(RowText(f, 25).find("\xB4  Press \x11\xC4\xD9 to continue  \xC3"), std::string::npos);
    });
    ExpectFilesHold(board, c.kept);
    // After a pass the old record number may belong to another user or to none, and the viewer is
    // expected back at record 0.
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{});
    EXPECT_EQ(std::filesystem::status(board.file("USERS.BBS")).permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(std::filesystem::status(board.file("LASTREAD.BBS")).permissions(), std::filesystem::perms(0600));
  }
}

TEST(Pack, ThePassWindowAndItsTitles) {
  TestBoard board;
  FillBoard(board, kLevelBoard);
  board.Write();
  RunPack(board, {'p', "10"}, [](const Frame& f) {
    EXPECT_EQ(f.at(1, 1).ch, 0xD5);  // ╒: the purges' frame
    // The title with its brackets is 60 characters long, so offset 10 centres it on an 80-column
    // row.
    EXPECT_EQ(RowText(f, 1).find("\xB4 Deleting users with a security-level less or equal to 10 \xC3"), 10U);
    // The second user removed, after record 1 on row 3; Level Eleven lies between them in the file
    // but takes no row, as it is kept.
    EXPECT_EQ(TextAt(f, 4, 2, 20), "    3 : Level Zero  ");
    EXPECT_EQ(TextAt(f, 5, 2, 5), std::string(5, ' '));  // the count written over
    EXPECT_EQ(f.at(6, 5).attr, TestConfig().Col(Colour::List));
    EXPECT_EQ(f.at(6, 14).attr, TestConfig().Col(Colour::DialogText));
  });
  // The pass before has rewritten the files, so the board is filled and written again; FillBoard
  // empties the old users and last-read records first.
  FillBoard(board, kMarkedBoard);
  board.Write();
  RunPack(board, {'m', ""}, [](const Frame& f) {
    EXPECT_EQ(f.at(1, 1).ch, 0xC9);  // ╔
    EXPECT_NE(RowText(f, 1).find("\xB4  Deleting marked users  \xC3"), std::string::npos);
  });
  FillBoard(board, kDaysBoard);
  board.Write();
  RunPack(board, {'t', "365"}, [](const Frame& f) {
    EXPECT_NE(RowText(f, 1).find("\xB4 Deleting users who have not been online within the last 365 days \xC3"),
              std::string::npos);
  });
}

TEST(Pack, NothingIsWrittenWithoutAConfirmedPass) {
  const Key kNo = Letter('n');
  struct Case {
    const char* what;
    std::vector<Key> keys;  // after F7, before the Esc that leaves the menu
    bool leftMenu;          // the keys leave the menu themselves
  } cases[] = {
      {"Esc in the menu", {}, false},
      {"return to viewer", {Letter('r')}, true},
      {"No to marked users", {Letter('m'), kNo}, false},
      {"Esc in the level field", {Letter('p'), kEscKey}, false},
      {"No after a level", {Letter('p'), Letter('5'), kEnterKey, kNo}, false},
      {"Esc in the days field", {Letter('t'), kEscKey}, false},
      {"level 65536 is typed again", {Letter('p'), Letter('6'), Letter('5'), Letter('5'), Letter('3'), Letter('6'),
                                      kEnterKey, kEscKey}, false},
      {"an empty level is typed again", {Letter('p'), kCtrlBackspace, kEnterKey, kEscKey}, false},
      {"32768 days are typed again", {Letter('t'), Letter('3'), Letter('2'), Letter('7'), Letter('6'), Letter('8'),
                                      kEnterKey, kEscKey}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    FillBoard(board, kLevelBoard);
    board.Write();
    const auto users = board.Bytes("USERS.BBS");
    // The time is compared as well as the bytes, because a rewrite with identical contents would
    // pass the byte check alone.
    const auto written = MakeOld(board.file("USERS.BBS"));
    ScriptedConsole console;
    // One Down leaves the viewer on record 1; a pass would bring it to record 0, so seeing 1 at
    // the end shows that none ran.
    console.Press(Ext(scan::kDown)).Press(Ext(scan::kF7));
    for (const Key& k : c.keys) console.Press(k);
    // Return to viewer has already closed the menu, and one more Esc there would end the program
    // before the record shown is read.
    if (!c.leftMenu) console.Press(kEscKey);
    int shown = -1;
    console.Then([&](const Frame& f) { shown = ShownRecord(f); }).Press(kEscKey);
    RunToExit(board, console);
    EXPECT_EQ(board.Bytes("USERS.BBS"), users);
    EXPECT_EQ(std::filesystem::last_write_time(board.file("USERS.BBS")), written);
    EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{});
    EXPECT_EQ(shown, 1) << "no pass, no move to record 0";
  }
}

TEST(Pack, TheInputsAskAgainUntilTheNumberFits) {
  TestBoard board;
  board.Write();
  ScriptedConsole console;
  console.Press(Ext(scan::kF7)).Press(Letter('p')).Type("65536").Press(kEnterKey);
  // The refused number stays in the open field for correction: 65536 is one above the highest
  // level, while 65535 is accepted in the pass table above.
  console.Then([](const Frame& f) {
    EXPECT_EQ(TextAt(f, 14, 29, 22), "Input userlevel: 65536");
    EXPECT_EQ(f.at(12, 26).ch, 0xD5);  // ╒ of the window at row 12, column 26
  });
  console.Press(kEscKey).Press(Letter('t')).Type("32768").Press(kEnterKey);
  console.Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 15, 27, 27), "Input number of days: 32768"); });
  // One Esc each for the days field, the menu and the viewer.
  console.Press(kEscKey).Press(kEscKey).Press(kEscKey);
  RunToExit(board, console);
}

TEST(Pack, HelpOnTheMenuAndInTheLevelField) {
  TestBoard board;
  board.Write();
  const auto users = board.Bytes("USERS.BBS");
  ScriptedConsole console;
  console.Press(Ext(scan::kF7)).Press(Ext(scan::kF1));
  // The keys after help are queued inside the callback, and the second help is nested in the
  // first. That P still opens the level field, and that its prompt is still there later, shows
  // that help returns to where it was called.
  ContinueAfterHelp(console, [](ScriptedConsole& c) {
    c.Press(Letter('p')).Press(Ext(scan::kF1));
    ContinueAfterHelp(c, [](ScriptedConsole& again) {
      again.Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 14, 29, 17), "Input userlevel: "); });
      again.Press(kEscKey).Press(kEscKey).Press(kEscKey);
    });
  });
  RunToExit(board, console);
  EXPECT_EQ(board.Bytes("USERS.BBS"), users);
}

TEST(Pack, APackThatWouldRemoveEveryUserIsRefused) {
  TestBoard board;
  FillBoard(board, {{"Sysop Sam", 32000}, {"Ola Nordmann"}});
  board.Write();
  const auto users = board.Bytes("USERS.BBS"), lastRead = board.Bytes("LASTREAD.BBS");
  // Neither user is No-Kill, so level 65535 covers both; in the pass table the same level goes
  // through because one No-Kill user remains. The refusal waits for Enter like a finished pass, so
  // RunPack's script fits it too.
  RunPack(board, {'p', "65535"}, [](const Frame& f) {
    const std::string text = ScreenText(f);
    EXPECT_NE(text.find("This would remove every user and leave an empty user file."), std::string::npos);
    EXPECT_NE(text.find("Nothing was changed."), std::string::npos);
    EXPECT_EQ(text.find("users has been deleted"), std::string::npos);
  });
  EXPECT_EQ(board.Bytes("USERS.BBS"), users);
  EXPECT_EQ(board.Bytes("LASTREAD.BBS"), lastRead);
  EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{});
}

TEST(Pack, AOneRecordFileReportsASoundPercentage) {
  TestBoard board;
  FillBoard(board, {{"Sysop Sam", 32000}});
  board.Write();
  // With one record, the records less one that the percentage divides by would be 0; the report
  // must still read 0.00.
  RunPack(board, {'m', ""}, [](const Frame& f) {
    EXPECT_NE(ScreenText(f).find(ReportLine(0, "0.00")), std::string::npos) << ScreenText(f);
  });
  ExpectFilesHold(board, {0});
}

TEST(Pack, WithoutTheExtendedLastReadOptionLastReadIsLeftAlone) {
  TestBoard board;
  // Has to be set before Write, which then creates no LASTREAD.BBS. ExpectFilesHold checks only
  // USERS.BBS with the option off, so the absence of the other file is checked separately, to show
  // that the pack did not create it.
  board.bbs.SetExtendedLastRead(false);
  FillBoard(board, kLevelBoard);
  board.Write();  // no LASTREAD.BBS at all
  RunPack(board, {'p', "10"}, [](const Frame&) {});
  ExpectFilesHold(board, {0, 2, 4, 5});
  EXPECT_FALSE(std::filesystem::exists(board.file("LASTREAD.BBS")));
  EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{});
}

}  // namespace
}  // namespace orv::test
