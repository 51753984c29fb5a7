/*
 * Checks the exit code and the text that the command line functions give for a list of arguments,
 * with no console or board involved. Ask hands AnswerArguments two string streams and a fixed
 * directory, so a test can compare the code, the output and the error text separately. UsageText
 * supplies the expected help, and its own contents and line width are tested apart.
 * TakeReadOnlyOption is tested alone because it edits the argument list instead of answering it.
 */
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
  for (const char* part : {"usage: orv [--read-only | --help | --version]", "--read-only",
                           "read_only = on|off", "Start it in the board's directory",
                           "beside the program file, here in\n  /opt/orvane/lib\n", "$ORV_CONFIG_DIR, $XDG_CONFIG_HOME/orvane", "ORV.CFG", "ORV.HLP", "ORV.INI", "sound = on|off",
                           "ORV_SOUND", "esc_delay_ms = N", "ORV_ESC_DELAY", "new_user_password", "NO_COLOR", "SHELL",
                           "ORV_SHELL=1", "printer_command = CMD", "audit_log = on|off", "ORV.LOG"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
  // getline drops the newline, so a line may fill all 80 columns.
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST(CommandLine, AnythingElseIsAMistakeNamedInTheMessage) {
  // Help and version are accepted only alone, so a second argument is the mistake even when it is
  // valid by itself: "--help --version" names "--version", while "extra --help" names "extra".
  struct Case {
    std::vector<std::string> arguments;
    const char* wrong;
  } cases[] = {{{"--verbose"}, "--verbose"},        {{"users.bbs"}, "users.bbs"}, {{"-V"}, "-V"},
               {{"--help", "--version"}, "--version"}, {{"--help", "extra"}, "extra"},
               {{"--version", "-h"}, "-h"},         {{"extra", "--help"}, "extra"}};
  for (const Case& c : cases) {
    const Answer answer = Ask(c.arguments);
    EXPECT_EQ(answer.code, 2) << c.wrong;
    EXPECT_EQ(answer.out, "") << c.wrong;
    EXPECT_EQ(answer.err, std::string("orv: unexpected argument '") + c.wrong + "'\n" + UsageText("/opt/orvane/lib"));
  }
}

// The option is cut out of the caller's vector and the other arguments stay, so "--version
// --read-only" leaves "--version" to be answered. The near miss "--readonly" is left in place.
TEST(CommandLine, ReadOnlyIsTakenOutWhereverItStands) {
  const struct {
    std::vector<std::string> arguments, left;
    bool readOnly;
  } cases[] = {{{"--read-only"}, {}, true},
               {{"--read-only", "--help"}, {"--help"}, true},
               {{"--version", "--read-only"}, {"--version"}, true},
               {{"--readonly"}, {"--readonly"}, false},
               {{}, {}, false}};
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    EXPECT_EQ(TakeReadOnlyOption(arguments), c.readOnly);
    EXPECT_EQ(arguments, c.left);
  }
}

// A stream that takes nothing, as the standard output on a full disk.
struct FullBuffer : std::streambuf {
  // The buffer has no room of its own, so the first character written already ends up here, and
  // the eof puts the stream in a failed state.
  int overflow(int) override { return traits_type::eof(); }
};

TEST(CommandLine, AnAnswerThatCannotBeWrittenFails) {
  for (const char* argument : {"--help", "--version"}) {
    FullBuffer full;
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(AnswerArguments({argument}, "/opt/orvane/lib", out, err), 1) << argument;
    EXPECT_TRUE(err.str().starts_with("orv: cannot write to the standard output")) << err.str();
  }
}

}  // namespace
}  // namespace orv::test
