/*
 * Tests how the board's files are opened, extended and reported on: an append that fails midway
 * must leave both user files with their former bytes, no descriptor may stay open on them, and a
 * file that cannot be opened gives a numbered error and the system's reason. The first two tests
 * call a Session directly, once StartUp has run on it; the third runs the program and reads its
 * error text.
 */
#include "session/BoardFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>

#include "platform/ProgramEnd.h"
#include "shell/StartUp.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedConsole.h"
#include "support/Keys.h"
#include "support/RunProgram.h"

namespace orv::test {
namespace {

TEST(BoardFiles, AFailedAppendCutsBothFilesBack) {
  // Three users: USERS.BBS holds 474 bytes, LASTREAD.BBS 1200.
  struct Case {
    const char* what;
    bool extendedLastRead;
    // The limit holds for each file by itself. A new user adds 158 bytes to USERS.BBS and 400 to
    // LASTREAD.BBS: 1300 admits 632 bytes of users but stops the other file 100 bytes into its new
    // record, while 500 stops USERS.BBS after 26 of its 158.
    rlim_t limit;
    const char* place;
  } cases[] = {
      {"USERS.BBS written, LASTREAD.BBS torn", true, 1300, "LASTREAD.BBS write"},
      {"USERS.BBS torn", false, 500, "USERS.BBS write"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard board;
    board.bbs.SetExtendedLastRead(c.extendedLastRead);
    board.Write();
    const auto users = board.Bytes("USERS.BBS"), lastRead = board.Bytes("LASTREAD.BBS");
    const int code = RunWithFileSizeLimit(c.limit, [&] {
      ScriptedConsole console;
      Tui ui{console};
      Session session{ui, board.dir(), board.dir()};
      StartUp(session);
      try {
        session.board.AppendUserRecordsOrRuntimeError(test::TestUser("New"), LastReadRecord{});
      } catch (const ProgramEnd& end) {
        // The ProgramEnd must also name the expected place: a failure elsewhere returns 1 and no
        // failure returns 0, so neither can pass for the 101 checked below.
        return std::string(end.what()) == std::string("Runtime error 101 at ") + c.place ? end.code() : 1;
      }
      return 0;
    });
    EXPECT_EQ(code, 101);
    EXPECT_EQ(board.Bytes("USERS.BBS"), users);
    EXPECT_EQ(board.Bytes("LASTREAD.BBS"), lastRead);
  }
}

// The access mode of every descriptor of this process open on one of the
// directory's files, by the file's name.
std::vector<std::pair<std::string, int>> OpenModesIn(const std::filesystem::path& dir) {
  std::vector<std::pair<std::string, int>> modes;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    // With the error_code, a descriptor whose link cannot be read is skipped instead of ending the
    // test with an exception.
    const std::filesystem::path target = std::filesystem::read_symlink(fd.path(), ec);
    if (ec || target.parent_path() != dir) continue;
    std::ifstream info("/proc/self/fdinfo/" + fd.path().filename().string());
    for (std::string key; info >> key;) {
      if (key == "flags:") {
        std::string octal;
        info >> octal;
        // The flags are printed in octal; the mask leaves only the access mode, so 02000002
        // becomes 2, which is O_RDWR.
        modes.emplace_back(target.filename().string(), std::stoi(octal, nullptr, 8) & O_ACCMODE);
      }
    }
  }
  return modes;
}

TEST(BoardFiles, NoDescriptorOfTheUserFilesOutlivesAReadOrAWrite) {
  TestBoard board;
  board.Write();
  ScriptedConsole console;
  Tui ui{console};
  Session session{ui, board.dir(), board.dir()};
  StartUp(session);
  session.viewer.user.SetCity("Bergen");
  session.WriteCurrentUser();
  session.board.WriteUserRecordsOrFatalError(1, board.users[1], LastReadRecord{});
  session.board.WriteSysInfoOrRuntimeError(session.viewer.sysInfo);
  session.board.AppendUserRecordsOrRuntimeError(TestUser("New"), LastReadRecord{});
  // The links under /proc hold resolved paths, so a directory reached through a symbolic link
  // would match none of them unless made canonical first.
  const auto modes = OpenModesIn(std::filesystem::canonical(board.dir()));
  // SYSINFO.BBS alone held, for reading; USERS.BBS and LASTREAD.BBS closed
  // between reads, so that another program's pass can lease them.
  ASSERT_EQ(modes.size(), 1u);
  EXPECT_EQ(modes.begin()->first, "SYSINFO.BBS");
  EXPECT_EQ(modes.begin()->second, O_RDONLY);
  EXPECT_EQ(board.ReadUser(0).City(), "Bergen");
  EXPECT_EQ(board.Bytes("USERS.BBS").size(), 4 * UserRecord::kSize);
}

TEST(BoardFiles, TheSystemsReasonFollowsTheNumberedError) {
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"USERS.BBS", "Error #1: The userfile USERS.BBS can not be found"},
      {"LASTREAD.BBS", "Error #7: The file LASTREAD.BBS can not be found"},
      {"SYSINFO.BBS", "Error #10: The systemfile SYSINFO.BBS can not be found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TestBoard board;
    board.Write();
    // A directory in the file's place exists but cannot be opened as a file.
    board.Remove(c.file);
    std::filesystem::create_directory(board.file(c.file));
    ScriptedConsole console;
    console.Press(kEnterKey);
    const test::RunResult result = RunOn(board, console);
    // Searching backwards from position 0 can match only there, so this tests that the text begins
    // with the message.
    EXPECT_EQ(result.errors.rfind(c.message, 0), 0U) << result.errors;
    EXPECT_NE(result.errors.find("\n" + board.file(c.file).string() + ": Is a directory\n"), std::string::npos)
        << result.errors;
  }
}

}  // namespace
}  // namespace orv::test
