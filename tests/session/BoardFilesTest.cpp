#include "session/BoardFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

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
        return std::string(end.what()) == std::string("Runtime error 101 at ") + c.place ? end.code() : 1;
      }
      return 0;
    });
    EXPECT_EQ(code, 101);
    EXPECT_EQ(board.Bytes("USERS.BBS"), users);
    EXPECT_EQ(board.Bytes("LASTREAD.BBS"), lastRead);
  }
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
    EXPECT_EQ(result.errors.rfind(c.message, 0), 0U) << result.errors;
    EXPECT_NE(result.errors.find(std::string("\n") + c.file + ": Is a directory\n"), std::string::npos)
        << result.errors;
  }
}

}  // namespace
}  // namespace orv::test
