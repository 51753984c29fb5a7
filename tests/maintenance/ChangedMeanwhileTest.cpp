// Another program (the board) writes to USERS.BBS or LASTREAD.BBS while a
// pack or a sort runs: nothing is replaced, the other program's change stays,
// and the sysop is told to try again.
#include <gtest/gtest.h>

#include "maintenance/MaintenanceBoard.h"

namespace orv::test {
namespace {

const std::vector<BoardUser> kBoard = {{"Sysop Sam", 32000}, {"Level Five", 5}, {"Level Thirty", 30},
                                      {"Level Ten", 10}};

// Plays the other program: the first frame that `when` picks (shown after
// the pass has read what it needs) sets off `change`.
class BoardWritingConsole : public ScriptedConsole {
 public:
  std::function<bool(const Frame&)> when;
  std::function<void()> change;

  void Present(const Frame& frame) override {
    ScriptedConsole::Present(frame);
    if (change && when(frame)) std::exchange(change, nullptr)();
  }
};

bool PackPassShown(const Frame& f) { return RowText(f, 1).find("Deleting users") != std::string::npos; }
bool SortWritten(const Frame& f) {
  return RowText(f, 10).find("Writing data out") != std::string::npos && f.at(12, 56).ch == 0xDB;
}

TEST(ChangedMeanwhile, NothingIsReplacedAndTheOtherProgramsChangeStays) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    bool (*when)(const Frame&);
    const char* file;
    std::size_t recordSize;
  } cases[] = {
      {"pack, USERS.BBS", {Ext(scan::kF7), Letter('p'), Letter('9'), kEnterKey, kEnterKey}, PackPassShown,
       "USERS.BBS", UserRecord::kSize},
      {"pack, LASTREAD.BBS", {Ext(scan::kF7), Letter('p'), Letter('9'), kEnterKey, kEnterKey}, PackPassShown,
       "LASTREAD.BBS", LastReadRecord::kSize},
      {"sort, USERS.BBS", {Ext(scan::kAltF4), Letter('s')}, SortWritten, "USERS.BBS", UserRecord::kSize},
      {"sort, LASTREAD.BBS", {Ext(scan::kAltF4), Letter('s')}, SortWritten, "LASTREAD.BBS", LastReadRecord::kSize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    FillBoard(board, kBoard);
    board.Write();
    BoardWritingConsole console;
    console.when = c.when;
    std::vector<std::uint8_t> changed = board.Bytes(c.file);
    // The board changes record 0 (read first by every pass) in place, and
    // even the modification time is put back: only the bytes tell.
    console.change = [&] {
      const auto modified = std::filesystem::last_write_time(board.file(c.file));
      changed[c.recordSize - 1] ^= 0xFF;
      board.WriteBytes(c.file, changed);
      std::filesystem::last_write_time(board.file(c.file), modified);
    };
    for (const Key& k : c.keys) console.Press(k);
    console.Then([&](const Frame& f) {
      const std::string text = ScreenText(f);
      EXPECT_NE(text.find(std::string(c.file) + " was changed by another program during the pass."),
                std::string::npos) << text;
      EXPECT_NE(text.find("Nothing was changed: please try again."), std::string::npos);
    });
    console.Press(kEnterKey).Press(kEscKey).Press(kEscKey);
    const auto users = board.Bytes("USERS.BBS"), lastRead = board.Bytes("LASTREAD.BBS");
    RunToExit(board, console);
    EXPECT_EQ(console.change, nullptr) << "the other program never wrote";
    EXPECT_EQ(board.Bytes(c.file), changed);
    const bool usersChanged = std::string(c.file) == "USERS.BBS";
    EXPECT_EQ(board.Bytes(usersChanged ? "LASTREAD.BBS" : "USERS.BBS"), usersChanged ? lastRead : users);
    EXPECT_EQ(ReplacementLeftovers(board), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace orv::test
