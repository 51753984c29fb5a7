/*
 * Makes the saves of both windows fail by limiting the file size, and checks the number and
 * message the program ends with. The windows are called directly on a started session, without the
 * viewer's key loop. The function run under the limit sums up its findings in one number: the
 * program's own code if all was right, 1 if the report was wrong, 2 if the window returned.
 */
#include <gtest/gtest.h>

#include "platform/ProgramEnd.h"
#include "screens/UserParametersWindow.h"
#include "screens/SystemInfo.h"
#include "shell/StartUp.h"
#include "support/FileSizeLimit.h"
#include "support/Keys.h"
#include "support/TestBoard.h"
#include "support/WindowScripts.h"

namespace orv::test {
namespace {

// A started session on a written board, for calling the windows directly.
struct Started {
  // The session uses ui and ui uses the console, so the members must stay declared in that order:
  // construction follows it, and destruction runs backwards.
  explicit Started(const test::TestBoard& board) : session{ui, board.dir(), board.dir()} { StartUp(session); }
  ScriptedConsole console;
  Tui ui{console};
  Session session;
};

TEST(WindowWriteFailures, EndTheProgramWithTheirNumbers) {
  // Writes fail from the given byte of every file on.
  const struct {
    const char* what;
    rlim_t writesFailBeyond;
    std::function<void(Session&)> window;
    int code;
    const char* message;  // the start of the text on stderr
  } cases[] = {
      {"USERS.BBS", 0, [](Session& s) { EditSpecialParameters(s, 1, s.viewer.user); }, 3, "Error #3: I have trouble writing"},
      {"LASTREAD.BBS", UserRecord::kSize * 3, [](Session& s) { EditSpecialParameters(s, 1, s.viewer.user); }, 8,
       "Error #8: I have trouble reading"},
      {"SYSINFO.BBS", 0, [](Session& s) { EditSystemInfo(s); }, 101, "Runtime error 101 at SYSINFO.BBS write"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestBoard board;
    // The board is written before the limit applies, as its own files would hit it too.
    board.Write();
    const int ended = RunWithFileSizeLimit(c.writesFailBeyond, [&] {
      Started t(board);
      t.console.Type("1").Press(kEscKey).Press(kEnterKey);
      // Errors above 100 show no box, so the condition counts as met from the start; for the
      // others the queued check has to set it.
      bool boxShown = c.code > 100;
      if (c.code < 100) {
        t.console.Then([&](const Frame& f) {
          boxShown = test::ScreenText(f).find("  ERROR #" + std::to_string(c.code) + "  ") != std::string::npos &&
                     test::ScreenText(f).find("return to DOS") != std::string::npos;
        });
        t.console.Press(kEnterKey);
      }
      try {
        c.window(t.session);
      } catch (const ProgramEnd& end) {
        // rfind from position 0 can match only at the start, so text after the expected words is
        // ignored.
        const bool said = std::string(end.what()).rfind(c.message, 0) == 0;
        return boxShown && said && t.console.scriptDone() ? end.code() : 1;
      }
      return 2;  // the window returned
    });
    EXPECT_EQ(ended, c.code);
  }
}

}  // namespace
}  // namespace orv::test
