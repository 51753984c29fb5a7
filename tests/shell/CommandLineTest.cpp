#include "shell/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orv::test {
namespace {

struct Answer {
  int code;
  std::string out;
  std::string err;
};

Answer Ask(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  const int code = AnswerArguments(arguments, "/opt/orvane/lib", out, err);
  return {code, out.str(), err.str()};
}

TEST(CommandLine, VersionAndHelpOnStdout) {
  const Answer version = Ask({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "Orvane 1.30\n");
  EXPECT_EQ(version.err, "");
  for (const char* help : {"--help", "-h"}) {
    const Answer answer = Ask({help});
    EXPECT_EQ(answer.code, 0) << help;
    EXPECT_EQ(answer.out, UsageText("/opt/orvane/lib")) << help;
    EXPECT_EQ(answer.err, "") << help;
  }
}

TEST(CommandLine, UsageTellsWhereWhatAndHow) {
  const std::string usage = UsageText("/opt/orvane/lib");
  for (const char* part : {"usage: orv [--help | --version]", "Start it in the board's directory",
                           "beside the program file, here in\n  /opt/orvane/lib\n", "$ORV_CONFIG_DIR, $XDG_CONFIG_HOME/orvane", "ORV.CFG", "ORV.HLP", "ORV.INI", "sound = on|off",
                           "ORV_SOUND", "esc_delay_ms = N", "ORV_ESC_DELAY", "new_user_password", "NO_COLOR", "SHELL",
                           "ORV_SHELL=1"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST(CommandLine, AnythingElseIsAMistake) {
  const std::vector<std::string> cases[] = {{"--verbose"}, {"users.bbs"}, {"--help", "--version"}, {"-V"}};
  for (const auto& arguments : cases) {
    const Answer answer = Ask(arguments);
    EXPECT_EQ(answer.code, 2) << arguments[0];
    EXPECT_EQ(answer.out, "") << arguments[0];
    EXPECT_EQ(answer.err, "orv: unexpected argument '" + arguments[0] + "'\n" + UsageText("/opt/orvane/lib"));
  }
}

}  // namespace
}  // namespace orv::test
