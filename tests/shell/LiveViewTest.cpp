/*
 * Runs the program on a scripted console while the board's files change under it, and checks what
 * the screen shows, which record a key acts on and what the files hold afterwards. A test first
 * queues its keys, frame checks and file changes; RunToExit or RunOn then plays them in order, so
 * the queued lambdas run inside that call and may refer to the test's locals. Change also names
 * the files to be reported as changed, while the first test takes its reports from a real
 * DirectoryWatch. The order of the queue matters: a key queued right after a change, with no frame
 * check between, is typed before the change was shown.
 */
#include "shell/LiveView.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "platform/DirectoryLock.h"
#include "platform/DirectoryWatch.h"
#include "support/Keys.h"
#include "support/RunProgram.h"
#include "support/Screens.h"

namespace orv::test {
namespace {

std::string ShownName(const Frame& f) { return TextAt(f, 3, 18, 20); }
// Brings a name to the 20 cells that ShownName reads. The blanks count in the comparison, so the
// remains of a longer name drawn before would be noticed.
std::string Padded(const std::string& name) { return (name + std::string(20, ' ')).substr(0, 20); }
// Reads 22 cells, two more than "[ User #    1 of 1 ]" fills, so callers cut the text to the
// length they expect.
std::string Counter(const Frame& f) { return TextAt(f, 1, 3, 22); }

// Lays the records end to end as USERS.BBS holds them, so that a test can write this file without
// touching LASTREAD.BBS.
std::vector<std::uint8_t> UserFileBytes(const std::vector<UserRecord>& users) {
  std::vector<std::uint8_t> bytes;
  for (const UserRecord& u : users) bytes.insert(bytes.end(), u.bytes().begin(), u.bytes().end());
  return bytes;
}

// Zeroed records, one for each user, to give LASTREAD.BBS a chosen length.
std::vector<std::uint8_t> LastReadBytes(std::size_t count) {
  return std::vector<std::uint8_t>(count * LastReadRecord::kSize, 0);
}

// Another program puts a new file in place of the board's by rename.
void ReplaceByRename(const TestBoard& board, const std::string& name, const std::vector<std::uint8_t>& bytes) {
  // The new file is complete before it takes the name, so no reader finds it half written. A
  // program that still has the old file open goes on reading the old bytes until it opens the name
  // again.
  board.WriteBytes(name + ".NEW", bytes);
  std::filesystem::rename(board.file(name + ".NEW"), board.file(name));
}

// The scripted console with the machine's own watch of the directory; it
// counts the takes that had something to report.
class KernelWatchConsole : public ScriptedConsole {
 public:
  WatchStart WatchDirectory(const std::filesystem::path& directory) override {
    WatchStart start;
    // Without a watch, start goes back with its watch still null, and nothing is wrapped or
    // counted.
    auto watch = DirectoryWatch::Open(directory, start.failure);
    if (watch != nullptr) start.watch = std::make_unique<Counting>(std::move(watch), reports_);
    return start;
  }
  int reports() const { return reports_; }

 private:
  // Hands the changes on unaltered and counts the takes that held some.
  class Counting final : public FileWatch {
   public:
    Counting(std::unique_ptr<DirectoryWatch> watch, int& reports) : watch_(std::move(watch)), reports_(reports) {}
    FileChanges TakeChanges() override {
      FileChanges changes = watch_->TakeChanges();
      // Looks that find nothing are left out, so the count does not depend on how often the
      // program looks.
      if (!changes.empty()) ++reports_;
      return changes;
    }

   private:
    std::unique_ptr<DirectoryWatch> watch_;
    // Refers to the console's own counter, so the console has to outlive the watch it gave out.
    int& reports_;
  };
  int reports_ = 0;
};

// More writes to other files of the directory than the kernel queues (16 384
// by default; equal reports in a row are merged, so they go to two files in
// turn): the reports after them are dropped.
void FillTheKernelsQueue(const TestBoard& board) {
  // The files have to exist first, as the opens below do not create them.
  board.WriteBytes("A.TMP", {0});
  board.WriteBytes("B.TMP", {0});
  const int fds[2] = {::open(board.file("A.TMP").c_str(), O_WRONLY | O_CLOEXEC),
                      ::open(board.file("B.TMP").c_str(), O_WRONLY | O_CLOEXEC)};
  // Even turns write to A.TMP and odd ones to B.TMP, so no two reports in a row are equal and none
  // are merged. Writing at offset 0 keeps both files one byte long.
  for (int i = 0; i < 40000; ++i) ASSERT_EQ(::pwrite(fds[i % 2], "y", 1, 0), 1);
  for (const int fd : fds) ::close(fd);
}

TEST(LiveView, TheKernelsReportsReachTheScreenAndFollowingCausesNone) {
  TestBoard board;
  board.bbs.SetExtendedLastRead(true);
  board.Write();
  KernelWatchConsole console;
  console.Then([&](const Frame&) {
    board.users[0].SetName("Kernel Reported");
    board.WriteBytes("USERS.BBS", UserFileBytes(board.users));
  });
  console.Then([](const Frame& f) { EXPECT_EQ(ShownName(f), Padded("Kernel Reported")); });
  // A write whose report the full queue dropped: the overflow tells.
  console.Then([&](const Frame&) {
    // The queue has to be full before USERS.BBS is written; otherwise that write would get a
    // report of its own and the overflow would not be tested.
    FillTheKernelsQueue(board);
    board.users[0].SetName("Past The Overflow");
    board.WriteBytes("USERS.BBS", UserFileBytes(board.users));
  });
  console.Then([](const Frame& f) { EXPECT_EQ(ShownName(f), Padded("Past The Overflow")); });
  // More waits: reading the files again must not itself be reported.
  console.Then([](const Frame&) {}).Then([](const Frame&) {});
  console.Press(kEscKey);
  RunToExit(board, console);
  // One take for the first write and one for the flood with its overflow. A third would mean that
  // the viewer's own reading was reported back to it, which could go on without end.
  EXPECT_EQ(console.reports(), 2);
}

TEST(LiveView, TheBoardsWritesShowWithoutAKey) {
  TestBoard board;
  board.bbs.SetExtendedLastRead(true);
  board.Write();
  ScriptedConsole console;
  console.Press(Ext(scan::kDown));
  console.Then([](const Frame& f) { EXPECT_EQ(ShownName(f), Padded("Ola Nordmann")); });
  // A caller logs on: the board rewrites his record and SYSINFO.BBS.
  console.Change({"USERS.BBS", "SYSINFO.BBS"}, [&] {
    board.users[1].SetTimes(7);
    board.users[1].SetName("Ola Online");
    board.sysInfo.SetCallCount(1234);
    board.sysInfo.SetLastCaller("Ola Online");
    board.Write();
  });
  console.Then([](const Frame& f) {
    EXPECT_EQ(ShownName(f), Padded("Ola Online"));
    EXPECT_EQ(TextAt(f, 15, 18, 5), "    7");
  });
  // The calls window shows the new call without the record being read again.
  console.Press(Ext(scan::kAltF1));
  console.Then([](const Frame& f) {
    EXPECT_NE(ScreenText(f).find("Calls made to system : 1234"), std::string::npos);
    EXPECT_NE(ScreenText(f).find("Last user online     : Ola Online"), std::string::npos);
  });
  console.Press(kEscKey);
  // The board moves the caller's last-read pointer of board 1 alone.
  console.Change({"LASTREAD.BBS"}, [&] {
    LastReadRecord pointers;
    pointers.SetEntry(1, 4321);
    std::vector<std::uint8_t> bytes = LastReadBytes(3);
    // The copy starts one record in, at user 1, who is on the screen since the Down key. The
    // records of users 0 and 2 stay zero.
    std::copy(pointers.bytes().begin(), pointers.bytes().end(), bytes.begin() + LastReadRecord::kSize);
    board.WriteBytes("LASTREAD.BBS", bytes);
  });
  console.Then([](const Frame&) {});  // the change is shown before the next key
  console.Press(Ext(scan::kAltF2));
  console.Then([](const Frame& f) { EXPECT_NE(ScreenText(f).find("     1 :  4321"), std::string::npos); });
  console.Press(kEscKey).Press(kEscKey);
  RunToExit(board, console);
  // One watch serves the whole run, although windows were opened and closed on the way.
  EXPECT_EQ(console.watches(), 1);
}

TEST(LiveView, AWriteBeforeTheWatchBeganIsShown) {
  TestBoard board;
  board.Write();
  ScriptedConsole console;
  // No file is named as changed in this test, so the new name has to reach the screen without any
  // report.
  console.BeforeWatch([&] {
    board.users[0].SetName("Before The Watch");
    board.Write();
  });
  console.Then([](const Frame& f) { EXPECT_EQ(ShownName(f), Padded("Before The Watch")); });
  console.Press(kEscKey);
  RunToExit(board, console);
}

TEST(LiveView, TheCountFollowsUsersAddedAndRemoved) {
  const struct {
    const char* what;
    // change gets the board itself, so a case may alter board.users as well as the files. What it
    // leaves there is what the later board.Write() puts back.
    std::function<void(TestBoard&)> change;
    std::vector<std::string> names;
    const char* counter;
    const char* shown;
  } cases[] = {
      {"a user added to both files",
       [](TestBoard& b) {
         // The new user goes in after the one shown, so the total rises from 2 to 3 while the
         // viewer's number stays 2.
         b.users.push_back(TestUser("New Caller"));
         b.Write();
       },
       {"USERS.BBS", "LASTREAD.BBS"}, "[ User #    2 of 3 ]", "Kari Hansen"},
      {"USERS.BBS grown, LASTREAD.BBS not yet: the shorter file bounds the count",
       [](TestBoard& b) { b.WriteBytes("USERS.BBS", UserFileBytes({b.users[0], b.users[1], b.users[2], b.users[0]})); },
       {"USERS.BBS"}, "[ User #    2 of 2 ]", "Kari Hansen"},
      {"replaced by rename with fewer users: the last one is shown",
       [](TestBoard& b) {
         // Record 2 is gone from both files, so the viewer falls back to the last one left, number
         // 1.
         ReplaceByRename(b, "USERS.BBS", UserFileBytes({TestUser("Only One"), TestUser("Only Two")}));
         ReplaceByRename(b, "LASTREAD.BBS", LastReadBytes(2));
       },
       {"USERS.BBS.NEW", "USERS.BBS", "LASTREAD.BBS.NEW", "LASTREAD.BBS"}, "[ User #    1 of 1 ]", "Only Two"},
      {"emptied: the values stay until the board writes again",
       [](TestBoard& b) {
         // With no record left to go to, the counter keeps the old 2 of 2 along with the values.
         b.WriteBytes("USERS.BBS", {});
         b.WriteBytes("LASTREAD.BBS", {});
       },
       {"USERS.BBS", "LASTREAD.BBS"}, "[ User #    2 of 2 ]", "Kari Hansen"},
      {"replaced by a name that does not open yet: the values stay",
       [](TestBoard& b) { b.Remove("USERS.BBS"); }, {"USERS.BBS"}, "[ User #    2 of 2 ]", "Kari Hansen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    board.bbs.SetExtendedLastRead(true);
    board.Write();
    ScriptedConsole console;
    // End goes to record 2, the last of three, where a shorter file forces the viewer to move and
    // a longer one must not.
    console.Press(Ext(scan::kEnd));
    console.Change(c.names, [&] { c.change(board); });
    console.Then([&](const Frame& f) {
      EXPECT_EQ(Counter(f).substr(0, std::string(c.counter).size()), c.counter);
      EXPECT_EQ(ShownName(f), Padded(c.shown));
    });
    // The board writes its users again: the pair is in step once more.
    console.Change({"USERS.BBS", "LASTREAD.BBS"}, [&] { board.Write(); });
    // Only the total is compared. It is 3 for the case that added to board.users and 2 for the
    // others, which wrote their bytes past it.
    console.Then([&](const Frame& f) {
      EXPECT_NE(Counter(f).find(" of " + std::to_string(board.users.size() - 1) + " ]"), std::string::npos);
    });
    console.Press(kEscKey);
    RunToExit(board, console);
  }
}

TEST(LiveView, WhileThePairIsOutOfStepTheShorterFileBoundsTheView) {
  TestBoard board;
  board.bbs.SetExtendedLastRead(true);
  board.Write();
  ScriptedConsole console;
  console.Press(Ext(scan::kEnd));
  // Another program's pack has renamed its new USERS.BBS, not yet LASTREAD.BBS.
  console.Change({"USERS.BBS"}, [&] {
    // USERS.BBS now holds two records and LASTREAD.BBS still three. The smaller number counts, so
    // the last record is 1.
    ReplaceByRename(board, "USERS.BBS", UserFileBytes({board.users[0], TestUser("Packed Last")}));
  });
  console.Then([](const Frame& f) { EXPECT_EQ(Counter(f).substr(0, 20), "[ User #    1 of 1 ]"); });
  // Moving reads only records both files hold.
  console.Press(Ext(scan::kDown)).Press(Ext(scan::kUp));
  console.Then([](const Frame& f) { EXPECT_EQ(ShownName(f), Padded("Packed Last")); });
  // The second file arrives with two records as well, so the view must stay as it is.
  console.Change({"LASTREAD.BBS"}, [&] { ReplaceByRename(board, "LASTREAD.BBS", LastReadBytes(2)); });
  console.Then([](const Frame& f) { EXPECT_EQ(Counter(f).substr(0, 20), "[ User #    1 of 1 ]"); });
  console.Press(kEscKey);
  RunToExit(board, console);
}

TEST(LiveView, AChangeAfterARenameGoesIntoTheNewFile) {
  TestBoard board;
  board.Write();
  ScriptedConsole console;
  console.Change({"USERS.BBS"}, [&] {
    ReplaceByRename(board, "USERS.BBS", UserFileBytes({TestUser("Renamed In"), board.users[1], board.users[2]}));
  });
  console.Then([](const Frame& f) { EXPECT_EQ(ShownName(f), Padded("Renamed In")); });
  // The frame check before this key lets the new file be shown first, so the record on the screen
  // matches the one in the file and no question is due.
  console.Press(Ext(scan::AltLetter('D')));
  console.Then([](const Frame& f) {
    EXPECT_EQ(ScreenText(f).find("changed by another program"), std::string::npos) << "the new file was shown";
  });
  console.Press(kEscKey);
  RunToExit(board, console);
  EXPECT_EQ(board.ReadUser(0).Name(), "Renamed In");
  // The file is read by its name here, so the flag is found only if it was written to the new file
  // and not to the replaced one.
  EXPECT_EQ(board.ReadUser(0).Attrib() & attrib::kDeleted, attrib::kDeleted);
}

// Following a rename takes nothing but reading, so it has to work in this mode too.
TEST(LiveView, ARenameIsFollowedWhenRunningReadOnly) {
  TestBoard board;
  board.Write();
  ScriptedConsole console;
  console.Change({"USERS.BBS"}, [&] {
    ReplaceByRename(board, "USERS.BBS", UserFileBytes({TestUser("Read Only View"), board.users[1], board.users[2]}));
  });
  console.Then([](const Frame& f) { EXPECT_EQ(ShownName(f), Padded("Read Only View")); });
  console.Press(kEscKey);
  Settings settings;
  settings.readOnly = true;
  EXPECT_EQ(RunOn(board, console, settings).exitCode, 0);
}

TEST(LiveView, AKeyTypedBeforeAChangeWasShownActsOnWhatWasShown) {
  TestBoard board;
  board.Write();
  ScriptedConsole console;
  // No frame check stands between this change and Alt-D, so the key meets a screen that still
  // shows the old record 0. Acting at once would mark Sorted First, whom nobody had seen yet.
  console.Change({"USERS.BBS"}, [&] {
    ReplaceByRename(board, "USERS.BBS", UserFileBytes({TestUser("Sorted First"), board.users[1], board.users[2]}));
  });
  // Alt-D was typed while the screen still showed the sysop.
  console.Press(Ext(scan::AltLetter('D')));
  console.Then([](const Frame& f) {
    EXPECT_NE(ScreenText(f).find("This user was changed by another program since it was shown."), std::string::npos);
  });
  // The refusal drops the command, and the viewer then catches up with the file.
  console.Type("n");
  console.Then([](const Frame& f) { EXPECT_EQ(ShownName(f), Padded("Sorted First")); });
  console.Press(kEscKey);
  RunToExit(board, console);
  // The flag is still clear, so neither the key nor the refused question wrote anything.
  EXPECT_EQ(board.ReadUser(0).Attrib() & attrib::kDeleted, 0);
}

TEST(LiveView, NothingChangesUnderAnOpenEditorTheSaveAsks) {
  TestBoard board;
  board.Write();
  ScriptedConsole console;
  console.Press(Ext(scan::kF2));
  // The change is reported while the editor is open. It may not replace the text being edited, so
  // the conflict has to come up at the save.
  console.Change({"USERS.BBS"}, [&] {
    board.users[0].SetCity("Changed Elsewhere");
    board.Write();
  });
  console.Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 4, 18, 14), "Bergen, Norway") << "the editor keeps its text"; });
  console.Press(kCtrlBackspace).Type("Sysop's Own").Press(kEscKey).Press(kEnterKey);
  console.Then([](const Frame& f) {
    EXPECT_NE(ScreenText(f).find("This user was changed by another program since it was shown."), std::string::npos);
  });
  // Refusing drops the typed city: both the screen and the file end with the other program's
  // value.
  console.Type("n");
  console.Then([](const Frame& f) { EXPECT_EQ(TextAt(f, 4, 18, 17), "Changed Elsewhere"); });
  console.Press(kEscKey);
  RunToExit(board, console);
  EXPECT_EQ(board.ReadUser(0).City(), "Changed Elsewhere");
}

TEST(LiveView, AWatchThatCannotServeIsNamedOnceUnderTheFrameAfterReadOnlyMode) {
  const struct {
    const char* what;
    std::string failure, fileSystem;
    bool readOnly;
    const char* row;
  } cases[] = {
      {"no watch", "inotify watch limit reached", "", false,
       "Live view off (inotify watch limit reached): board changes show after a key"},
      {"a network file system", "", "nfs", false,
       "Live view: writes by other hosts to this nfs board show after a key"},
      {"a local one", "", "", false, ""},
      {"read-only", "", "", true, "Read-only"},
      {"read-only, no watch", "inotify watch limit reached", "", true,
       "Read-only  Live view off (inotify watch limit reached): board changes show aft"},
      {"read-only, a network file system", "", "nfs", true,
       "Read-only  Live view: writes by other hosts to this nfs board show after a key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    board.Write();
    ScriptedConsole console;
    console.SetWatchFailure(c.failure);
    console.SetNetworkFileSystem(c.fileSystem);
    // Row 24 is expected as one blank, the text, and blanks up to 80 cells. The longest text
    // stands in the table already cut to 78 characters, ending in "show aft", so the last cell
    // stays blank too.
    const std::string row = " " + (c.row + std::string(80, ' ')).substr(0, 79);
    console.Then([&](const Frame& f) { EXPECT_EQ(RowText(f, 24), row); });
    // Unwatched, a change shows after the next key.
    console.Then([&] (const Frame&) {
      board.users[0].SetName("Seen After A Key");
      board.Write();
    });
    // The viewer already stands on record 0 and Home leaves it there, so the new name can come
    // only from a fresh read of the same record.
    console.Press(Ext(scan::kHome));
    console.Then([&](const Frame& f) {
      EXPECT_EQ(ShownName(f), Padded("Seen After A Key"));
      EXPECT_EQ(RowText(f, 24), row);
    });
    // The mark stays under the windows of the run.
    console.Press(Ext(scan::kF1)).Press(kEscKey);
    console.Then([&](const Frame& f) { EXPECT_EQ(RowText(f, 24), row); });
    console.Press(kEscKey);
    Settings settings;
    settings.readOnly = c.readOnly;
    EXPECT_EQ(RunOn(board, console, settings).exitCode, 0);
  }
}

TEST(LiveView, AReplacedUserFileIsFollowedToTheShownUsersNewNumber) {
  const UserRecord sam = TestUser("Sysop Sam", 32000), ola = TestUser("Ola Nordmann"), kari = TestUser("Kari Hansen");
  // The viewer stands on record 2, Kari Hansen, when the files are replaced, and the distance from
  // 2 decides between equal names. With her at 3 and 4, the nearer 3 is taken; with her at 1 and
  // 3, both one away, the lower 1 is taken. If the name is gone, the number stays 2 and row 24
  // tells of it.
  const struct {
    const char* what;
    std::vector<UserRecord> now;
    const char* counter;
    const char* shown;
    std::string row24;
  } cases[] = {
      {"sorted: the user at another number", {sam, kari, ola}, "[ User #    1 of 2 ]", "Kari Hansen", ""},
      {"two of the name: the nearer", {sam, ola, ola, kari, kari}, "[ User #    3 of 4 ]", "Kari Hansen", ""},
      {"two as near: the lower", {sam, kari, ola, kari}, "[ User #    1 of 3 ]", "Kari Hansen", ""},
      {"packed away: the number stays", {sam, ola, TestUser("Someone Else")}, "[ User #    2 of 2 ]",
       "Someone Else", "USERS.BBS was replaced and no longer holds Kari Hansen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    board.Write();
    ScriptedConsole console;
    console.Press(Ext(scan::kEnd));
    console.Change({"USERS.BBS", "LASTREAD.BBS"}, [&] {
      ReplaceByRename(board, "USERS.BBS", UserFileBytes(c.now));
      // LASTREAD.BBS gets as many records as the new USERS.BBS, so once both are in place the
      // shorter-file rule does not limit the result.
      ReplaceByRename(board, "LASTREAD.BBS", LastReadBytes(c.now.size()));
    });
    const std::string row24 = " " + (c.row24 + std::string(80, ' ')).substr(0, 79);
    console.Then([&](const Frame& f) {
      EXPECT_EQ(Counter(f).substr(0, 20), c.counter);
      EXPECT_EQ(ShownName(f), Padded(c.shown));
      EXPECT_EQ(RowText(f, 24), row24);
    });
    // The line goes with the next key.
    console.Press(Ext(scan::kUp)).Press(Ext(scan::kDown));
    console.Then([](const Frame& f) { EXPECT_EQ(RowText(f, 24), std::string(80, ' ')); });
    console.Press(kEscKey);
    RunToExit(board, console);
  }
}

TEST(LiveView, WhileAPassHoldsTheBoardNothingIsReadAndAfterItTheChangeShows) {
  TestBoard board;
  board.Write();
  DirectoryLock pass;
  ScriptedConsole console;
  // TryLock gives a false value when it has taken the lock. From here on the test holds the board
  // as another program's pass would.
  console.Then([&](const Frame&) { ASSERT_FALSE(pass.TryLock(board.dir())); });
  console.Change({"USERS.BBS"}, [&] {
    board.users[0].SetName("Written Meanwhile");
    board.Write();
  });
  console.Then([&](const Frame& f) {
    EXPECT_EQ(ShownName(f), Padded("Sysop Sam")) << "read while the pass held the board";
    // Unlocked only after the check above. No further change is reported, so the next frame can
    // show the new name only if the change held back was remembered.
    pass.Unlock();
  });
  // The wait has a limit while changes wait: the next look reads them.
  console.Then([](const Frame& f) { EXPECT_EQ(ShownName(f), Padded("Written Meanwhile")); });
  console.Press(kEscKey);
  RunToExit(board, console);
}

}  // namespace
}  // namespace orv::test
