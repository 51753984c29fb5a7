#include <gtest/gtest.h>

#include <sys/wait.h>

#include "maintenance/MaintenanceBoard.h"
#include "maintenance/SortOrder.h"
#include "support/PausedRun.h"
#include "support/WindowScripts.h"

namespace orv::test {
namespace {

// Today is 12-20-26. Names: "anna" after the capitals; "Anderson" and
// "Andersen" equal in their first four characters, and in level: the whole
// name puts Andersen first.
const std::vector<BoardUser> kSortBoard = {
    {"Sysop Sam", 32000, "12-20-26", 0, 5}, {"anna", 10, "12-19-26", 0, 3},    {"Zack", 20, "12-10-26", 0, 7},
    {"Anderson", 10, "12-21-26", 0, 3},      {"Andersen", 10, "01-01-05", 0, 7}, {"Bob", 20, "06-15-99", 0, 3},
    {"Amy", 10, "12-19-26", 0, 3},
};

// Alt-F4 from record 2, the keys that choose the order, then Esc (the menu);
// `after` sees the viewer; then Esc.
void RunSort(TestBoard& board, const std::vector<Key>& choose, const std::function<void(const Frame&)>& after) {
  ScriptedConsole console;
  console.Press(Ext(scan::kDown)).Press(Ext(scan::kDown)).Press(Ext(scan::kAltF4));
  for (const Key& k : choose) console.Press(k);
  console.Press(kEscKey).Then(after).Press(kEscKey);
  RunToExit(board, console);
}

TEST(Sort, EachOrderRewritesBothFilesWithRecordZeroFirst) {
  struct Case {
    const char* what;
    std::vector<Key> choose;
    std::vector<int> order;
  } cases[] = {
      {"level, then name (the whole name where four characters tie)", {Letter('s')}, {0, 5, 2, 6, 4, 3, 1}},
      {"times, then name", {Ext(scan::kDown), kEnterKey}, {0, 4, 2, 6, 3, 5, 1}},
      {"last call (tomorrow first, 2005 before 1999), then name", {Letter('l')}, {0, 3, 6, 1, 2, 4, 5}},
      {"times, then last call, ties in file order", {Letter('t')}, {0, 2, 4, 3, 1, 6, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    FillBoard(board, kSortBoard);
    board.Write();
    std::filesystem::permissions(board.file("USERS.BBS"), std::filesystem::perms(0604));
    const std::string nowAtTwo = board.users[static_cast<std::size_t>(c.order[2])].Name();
    RunSort(board, c.choose, [&](const Frame& f) {
      EXPECT_EQ(ShownRecord(f), 2);
      EXPECT_EQ(TextAt(f, 3, 18, static_cast<int>(nowAtTwo.size())), nowAtTwo);
    });
    ExpectFilesHold(board, c.order);
    EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{});
    EXPECT_EQ(std::filesystem::status(board.file("USERS.BBS")).permissions(), std::filesystem::perms(0604));
  }
}

TEST(Sort, TheWorkingWindowNamesItsPhases) {
  TestBoard board;
  FillBoard(board, kSortBoard);
  board.Write();
  std::vector<std::string> headings;
  struct Watcher : ScriptedConsole {
    std::vector<std::string>* seen = nullptr;
    void Present(const Frame& f) override {
      ScriptedConsole::Present(f);
      const std::string row = RowText(f, 10).substr(19, 40);
      // A heading is noted only when the row differs from the last one noted, so a phase drawn in
      // many frames counts once and the list gives the phases in their order.
      if (f.at(8, 20).ch == 0xC9 && (seen->empty() || seen->back() != row)) seen->push_back(row);
    }
  } console;
  // Must be set before the first frame, since Present goes through this pointer whenever the
  // window is up.
  console.seen = &headings;
  console.Press(Ext(scan::kAltF4)).Press(Letter('s')).Press(kEscKey).Press(kEscKey);
  RunToExit(board, console);
  ASSERT_GE(headings.size(), 3U);
  EXPECT_NE(headings[0].find("Reading data from USERS.BBS"), std::string::npos);
  EXPECT_NE(headings[1].find("Sorting the userrecords"), std::string::npos);
  EXPECT_NE(headings[2].find("Writing data out into new userfile"), std::string::npos);
}

TEST(Sort, SmallFilesAreRewrittenUnchanged) {
  // One user leaves nothing to sort after record 0 and two leave a single entry; the pass still
  // has to produce complete files from them.
  for (const std::size_t users : {std::size_t{1}, std::size_t{2}}) {
    SCOPED_TRACE(users);
    TestBoard board;
    FillBoard(board, std::vector<BoardUser>(kSortBoard.begin(), kSortBoard.begin() + static_cast<long>(users)));
    board.Write();
    ScriptedConsole console;
    console.Press(Ext(scan::kAltF4)).Press(Letter('s')).Press(kEscKey).Press(kEscKey);
    RunToExit(board, console);
    ExpectFilesHold(board, users == 1 ? std::vector<int>{0} : std::vector<int>{0, 1});
    EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{});
  }
}

TEST(Sort, LeavingTheMenuOrAskingForHelpChangesNothing) {
  TestBoard board;
  FillBoard(board, kSortBoard);
  board.Write();
  const auto written = MakeOld(board.file("USERS.BBS"));
  ScriptedConsole console;
  console.Press(Ext(scan::kAltF4)).Press(Ext(scan::kF1));
  ContinueAfterHelp(console, [](ScriptedConsole& c) {
    c.Then([](const Frame& f) { EXPECT_NE(RowText(f, 7).find("  Sort  "), std::string::npos); });
    c.Press(Letter('r')).Press(Ext(scan::kAltF4)).Press(kEscKey).Press(kEscKey);
  });
  RunToExit(board, console);
  ExpectFilesHold(board, {0, 1, 2, 3, 4, 5, 6});
  // The content check alone would also pass if the files had been rewritten in the same order; the
  // unchanged write time rules that out.
  EXPECT_EQ(std::filesystem::last_write_time(board.file("USERS.BBS")), written);
}

TEST(Sort, WithoutTheExtendedLastReadOptionLastReadIsLeftAlone) {
  TestBoard board;
  board.bbs.SetExtendedLastRead(false);
  FillBoard(board, kSortBoard);
  board.Write();  // no LASTREAD.BBS at all
  RunSort(board, {Letter('s')}, [](const Frame&) {});
  ExpectFilesHold(board, {0, 5, 2, 6, 4, 3, 1});
  EXPECT_FALSE(std::filesystem::exists(board.file("LASTREAD.BBS")));
  EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{});
}

// Entries tied in both keys keep the file's order, also in numbers where an
// unstable sort no longer keeps it by chance (above 16).
TEST(Sort, TiesKeepTheFileOrder) {
  for (const SortOrder order : {SortOrder::LevelName, SortOrder::TimesName, SortOrder::LastCallName,
                                SortOrder::TimesLastCall}) {
    SCOPED_TRACE(static_cast<int>(order));
    std::vector<SortEntry> entries;
    std::vector<int> expected[2];
    for (int record = 1; record <= 60; ++record) {
      // Level, times and date are all higher for every third record and the names are equal, so
      // each of the four orders sees the same two groups, tied in both keys: records 3, 6 and so
      // on up to 60, then the other 40.
      const bool first = record % 3 == 0;
      UserRecord user = TestUser("Same Name", first ? 20 : 10);
      user.SetTimes(first ? 9 : 2);
      user.SetLastDate(first ? "12-19-26" : "12-01-26");
      entries.push_back(SortEntryOf(record, user, ScriptedConsole().Now()));
      expected[first ? 0 : 1].push_back(record);
    }
    SortEntries(entries, order);
    std::vector<int> records;
    for (const SortEntry& entry : entries) records.push_back(entry.record);
    expected[0].insert(expected[0].end(), expected[1].begin(), expected[1].end());
    EXPECT_EQ(records, expected[0]);
  }
}

// Entries whose keys tie in the name's first four characters go by the
// whole name (a name that begins a longer one first), then by file order;
// the order of unequal keys stays.
TEST(Sort, TiesOfTheFirstFourCharactersGoByTheWholeName) {
  const char* const names[] = {"James Nilsen", "James Hansen", "Jame", "James Hansen", "James", "Jamf", "James Hansen Jr"};
  std::vector<SortEntry> entries;
  std::unordered_map<int, std::string> byRecord;
  for (int record = 1; record <= 7; ++record) {
    const UserRecord user = TestUser(names[record - 1], 10);
    entries.push_back(SortEntryOf(record, user, ScriptedConsole().Now()));
    byRecord[record] = names[record - 1];
  }
  SortEntries(entries, SortOrder::LevelName);
  const std::vector<int> tied = RecordsOfEqualKeys(entries, SortOrder::LevelName);
  EXPECT_EQ(tied, (std::vector<int>{1, 2, 3, 4, 5, 7}));  // "Jame" too: four characters
  std::unordered_map<int, std::string> tiedNames;
  for (const int record : tied) tiedNames[record] = byRecord[record];
  BreakTiesByName(entries, SortOrder::LevelName, tiedNames);
  std::vector<int> records;
  for (const SortEntry& entry : entries) records.push_back(entry.record);
  EXPECT_EQ(records, (std::vector<int>{3, 5, 2, 4, 7, 1, 6}));
  EXPECT_TRUE(RecordsOfEqualKeys(entries, SortOrder::TimesLastCall).empty());
}

// Where the leases may not see every writer, the old files' records are
// read back (each file before the marker and after the swaps) and the same
// files result; where they see every writer, the leases prove the records
// and nothing is read back.
TEST(Sort, WhereLeasesMayMissAWriterTheRecordsAreReadBack) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  for (const bool writersUnseen : {true, false}) {
    SCOPED_TRACE(writersUnseen ? "writers unseen" : "leases see every writer");
    TestBoard board;
    FillBoard(board, kSortBoard);
    board.Write();
    PausedRun::Environment environment;
    if (writersUnseen) environment.emplace_back("ORV_FAULT_SWITCH", "writers-unseen");
    PausedRun run(
        board.dir(),
        [](ScriptedConsole& console) {
          console.Press(Ext(scan::kAltF4)).Press(Letter('s')).Press(kEscKey).Press(kEscKey);
        },
        "records-read-back", environment);
    int readBacks = 0;
    while (run.WaitForPause() == "records-read-back") {
      ++readBacks;
      run.Resume();
    }
    const int status = run.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(readBacks, writersUnseen ? 4 : 0);  // USERS.BBS and LASTREAD.BBS, twice each
    ExpectFilesHold(board, {0, 5, 2, 6, 4, 3, 1});
    EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{});
  }
}

// A board of several pieces of each file, most users tied in both keys of
// every order: the files hold the records in the order the sort's entries
// give, ties in file order.
TEST(Sort, ABoardOfManyPiecesComesOutInTheEntriesOrder) {
  std::vector<BoardUser> users{{"Sysop Sam", 32000, "12-20-26", 0, 5}};
  const char* const names[] = {"Anderson", "Andersen", "Bob", "anna"};
  const char* const dates[] = {"12-19-26", "12-10-26", "06-15-99"};
  for (int n = 1; n < 5000; ++n) {
    users.push_back({names[n % 4], static_cast<std::uint16_t>(10 * (n % 3)), dates[n % 3], 0,
                     static_cast<std::uint16_t>(n % 5)});
  }
  const struct {
    std::vector<Key> choose;
    SortOrder order;
  } cases[] = {{{Letter('s')}, SortOrder::LevelName},
               {{Ext(scan::kDown), kEnterKey}, SortOrder::TimesName},
               {{Letter('l')}, SortOrder::LastCallName},
               {{Letter('t')}, SortOrder::TimesLastCall}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.order));
    TestBoard board;
    FillBoard(board, users);
    board.Write();
    std::vector<SortEntry> entries;
    for (std::size_t n = 1; n < board.users.size(); ++n) {
      entries.push_back(SortEntryOf(static_cast<int>(n), board.users[n], ScriptedConsole().Now()));
    }
    SortEntries(entries, c.order);
    std::unordered_map<int, std::string> tiedNames;
    for (const int record : RecordsOfEqualKeys(entries, c.order)) {
      tiedNames[record] = board.users[static_cast<std::size_t>(record)].Name();
    }
    BreakTiesByName(entries, c.order, tiedNames);
    std::vector<int> order{0};
    for (const SortEntry& entry : entries) order.push_back(entry.record);
    RunSort(board, c.choose, [](const Frame&) {});
    ExpectFilesHold(board, order);
  }
}

}  // namespace
}  // namespace orv::test
