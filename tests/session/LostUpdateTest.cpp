#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/Keys.h"
#include "support/RunProgram.h"
#include "support/Screens.h"

namespace orv::test {
namespace {

constexpr Key kYes{'y', 0x15}, kNo{'n', 0x31};

// What the board does meanwhile: rewrites record 0 of USERS.BBS in place.
void ChangeUserOnDisk(const TestBoard& board, const std::string& name) {
  UserRecord user = board.ReadUser(0);
  user.SetName(name);
  // Opening for both reading and writing keeps the contents, where writing alone would empty the
  // file. The write at offset 0 replaces record 0 only, and the stream closes on return, so the
  // change is on disk before the next key.
  std::fstream file(board.file("USERS.BBS"), std::ios::in | std::ios::out | std::ios::binary);
  file.write(reinterpret_cast<const char*>(user.bytes().data()), static_cast<std::streamsize>(UserRecord::kSize));
}

bool AsksAboutTheChange(const Frame& f) {
  return ScreenText(f).find("This user was changed by another program since it was shown.") != std::string::npos;
}

TEST(LostUpdate, AChangeByAnotherProgramIsOverwrittenOnlyWhenTheSysopSaysSo) {
  const struct {
    const char* what;
    std::vector<Key> command;  // the keys that change and save the shown user
    Key answer;
    const char* name;                // USERS.BBS afterwards
    std::uint8_t attrib;
  } cases[] = {
      {"toggle, No", {Ext(scan::AltLetter('S'))}, kNo, "Changed Elsewhere", 0},
      {"toggle, Enter takes No", {Ext(scan::AltLetter('S'))}, kEnterKey, "Changed Elsewhere", 0},
      {"toggle, Yes", {Ext(scan::AltLetter('S'))}, kYes, "Sysop Sam", attrib::kScreenClear},
      {"editor, No", {Ext(scan::kF2), kCtrlBackspace, Key{'X', 0x2D}, kEscKey, kEnterKey}, kNo,
       "Changed Elsewhere", 0},
      {"editor, Yes", {Ext(scan::kF2), kCtrlBackspace, Key{'X', 0x2D}, kEscKey, kEnterKey}, kYes, "X", 0},
  };
  // With the directory watch and without it (the viewer then reads the
  // record again after each key): after No the record shown is the disk's.
  for (const char* watchFailure : {"", "inotify watch limit reached"})
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (*watchFailure ? ", no watch" : ""));
    TestBoard board;
    board.Write();
    ScriptedConsole console;
    console.SetWatchFailure(watchFailure);
    console.Then([&](const Frame&) { ChangeUserOnDisk(board, "Changed Elsewhere"); });
    for (const Key& k : c.command) console.Press(k);
    console.Then([](const Frame& f) { EXPECT_TRUE(AsksAboutTheChange(f)); });
    console.Press(c.answer);
    // The viewer shows the record as it now is on disk.
    console.Then([&](const Frame& f) {
      EXPECT_EQ(TextAt(f, 3, 18, 17), (c.name + std::string(17, ' ')).substr(0, 17));
    });
    console.Press(kEscKey);
    RunToExit(board, console);
    EXPECT_EQ(board.ReadUser(0).Name(), c.name);
    EXPECT_EQ(board.ReadUser(0).Attrib(), c.attrib);
  }
}

// A SYSINFO.BBS put in place by rename counts as changed, even when it holds
// the same bytes: the save asks.
TEST(LostUpdate, ASysInfoReplacedByAnIdenticalCopyAsks) {
  TestBoard board;
  board.Write();
  ScriptedConsole console;
  console.Then([&](const Frame&) {
    const auto bytes = board.Bytes("SYSINFO.BBS");
    board.WriteBytes("SYSINFO.NEW", bytes);
    std::filesystem::rename(board.file("SYSINFO.NEW"), board.file("SYSINFO.BBS"));
  });
  console.Press(Ext(scan::kAltF1)).Press(kCtrlBackspace).Type("77").Press(kEscKey).Press(kEnterKey);
  console.Then([](const Frame& f) {
    EXPECT_NE(ScreenText(f).find("SYSINFO.BBS was changed by another program since it was shown."), std::string::npos);
  });
  console.Press(kNo).Press(kEscKey);
  const auto before = board.Bytes("SYSINFO.BBS");
  RunToExit(board, console);
  EXPECT_EQ(board.Bytes("SYSINFO.BBS"), before);
}

TEST(LostUpdate, AnUnchangedRecordIsWrittenWithoutAQuestion) {
  TestBoard board;
  board.Write();
  ScriptedConsole console;
  // The second toggle saves over what the first one wrote, so the program's own write must not
  // count as a change from outside. The two cancel out and leave Attrib at 0.
  console.Press(Ext(scan::AltLetter('S'))).Press(Ext(scan::AltLetter('S')));
  console.Then([](const Frame& f) { EXPECT_FALSE(AsksAboutTheChange(f)); });
  console.Press(kEscKey);
  RunToExit(board, console);
  EXPECT_EQ(board.ReadUser(0).Attrib(), 0);
}

// The board moves the caller's last-read pointers meanwhile: entry 1 of
// record 0 of LASTREAD.BBS.
void ChangeLastReadOnDisk(const TestBoard& board, std::uint16_t pointer) {
  LastReadRecord lastRead;
  {
    // The inner block closes the reading stream before the file is opened again for writing. The
    // whole record is read first so that only entry 1 differs when it goes back.
    std::ifstream in(board.file("LASTREAD.BBS"), std::ios::binary);
    in.read(reinterpret_cast<char*>(lastRead.bytes().data()), static_cast<std::streamsize>(LastReadRecord::kSize));
  }
  lastRead.SetEntry(1, pointer);
  std::fstream file(board.file("LASTREAD.BBS"), std::ios::in | std::ios::out | std::ios::binary);
  file.write(reinterpret_cast<const char*>(lastRead.bytes().data()), static_cast<std::streamsize>(LastReadRecord::kSize));
}

std::uint16_t LastReadPointer(const TestBoard& board) {
  const auto bytes = board.Bytes("LASTREAD.BBS");
  LastReadRecord lastRead;
  // Record 0 is at the start of the file, which must hold at least one whole record, as copy_n
  // does not check the length.
  std::copy_n(bytes.begin(), LastReadRecord::kSize, lastRead.bytes().begin());
  return lastRead.Entry(1);
}

TEST(LostUpdate, ALastReadRecordChangedByAnotherProgramIsOverwrittenOnlyWhenTheSysopSaysSo) {
  // Yes saves the last-read record along with the name, which puts the pointer back from 4242 to
  // 0. No leaves both files alone, so the name typed in the editor is dropped too.
  const struct {
    Key answer;
    std::uint16_t pointer;  // entry 1 of the caller's last-read record afterwards
    const char* name;
  } cases[] = {{kNo, 4242, "Sysop Sam"}, {kYes, 0, "X"}};
  for (const auto& c : cases) {
    TestBoard board;
    ASSERT_TRUE(board.bbs.ExtendedLastRead());
    board.Write();
    // The pointer has to start at 0, so that 4242 afterwards can only come from the change made
    // during the run.
    ASSERT_EQ(LastReadPointer(board), 0);
    ScriptedConsole console;
    // Only LASTREAD.BBS changes; the user's record is as it was shown.
    console.Then([&](const Frame&) { ChangeLastReadOnDisk(board, 4242); });
    for (const Key& k : {Ext(scan::kF2), kCtrlBackspace, Key{'X', 0x2D}, kEscKey, kEnterKey}) console.Press(k);
    console.Then([](const Frame& f) { EXPECT_TRUE(AsksAboutTheChange(f)); });
    console.Press(c.answer).Press(kEscKey);
    RunToExit(board, console);
    EXPECT_EQ(LastReadPointer(board), c.pointer);
    EXPECT_EQ(board.ReadUser(0).Name(), c.name);
  }
}

}  // namespace
}  // namespace orv::test
