#include <gtest/gtest.h>

#include "platform/ProgramEnd.h"
#include "screens/UserParametersWindow.h"
#include "screens/SystemInfo.h"
#include "shell/StartUp.h"
#include "support/Keys.h"
#include "support/TestBoard.h"
#include "support/WindowScripts.h"

namespace orv::test {
namespace {

// A started session on a written board, for calling the windows directly.
struct Started {
  Started() {
    board.Write();
    StartUp(session);
  }
  test::TestBoard board;
  ScriptedConsole console;
  Tui ui{console};
  Session session{ui, board.dir(), board.dir()};
};

TEST(WindowWriteFailures, EndTheProgramWithTheirNumbers) {
  const struct {
    const char* what;
    std::function<void(Session&)> breakFiles;
    std::function<void(Session&)> window;
    int code;
    const char* message;  // the start of the text on stderr
  } cases[] = {
      {"USERS.BBS", [](Session& s) { s.files.users().Close(); },
       [](Session& s) { EditSpecialParameters(s, 1, s.user); }, 3, "Error #3: I have trouble writing"},
      {"LASTREAD.BBS", [](Session& s) { s.files.lastRead().Close(); },
       [](Session& s) { EditSpecialParameters(s, 1, s.user); }, 8, "Error #8: I have trouble reading"},
      {"SYSINFO.BBS", [](Session& s) { s.files.sysInfo().Close(); }, [](Session& s) { EditSystemInfo(s); }, 103,
       "Runtime error 103 at SYSINFO.BBS write"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Started t;
    c.breakFiles(t.session);
    t.console.Type("1").Press(kEscKey).Press(kEnterKey);
    if (c.code < 100) {
      t.console.Then([&](const Frame& f) {
        EXPECT_NE(test::ScreenText(f).find("  ERROR #" + std::to_string(c.code) + "  "), std::string::npos);
        EXPECT_NE(test::ScreenText(f).find("return to DOS"), std::string::npos);
      });
      t.console.Press(kEnterKey);
    }
    try {
      c.window(t.session);
      ADD_FAILURE() << "the window returned";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.code(), c.code);
      EXPECT_EQ(std::string(end.what()).rfind(c.message, 0), 0u) << end.what();
    }
    EXPECT_TRUE(t.console.scriptDone());
  }
}

}  // namespace
}  // namespace orv::test
