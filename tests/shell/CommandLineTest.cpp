/*
 * Feeds argument lists to ReadCommandLine, with string streams for the two outputs, and checks the
 * exit code, both texts and the read-only switch. A command line that is answered or refused
 * carries an exit code; one that lets the program run carries none. The last test puts in a stream
 * that refuses what is written, to reach the failure of the answer itself.
 */
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orv::test {
namespace {

// code stays empty when the arguments ask for a run, which keeps that apart from an exit code of
// 0.
struct Answer {
  std::optional<int> code;
  std::string out;
  std::string err;
  bool readOnly = false;
};

Answer Ask(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  // The directory is fixed because the usage text prints it, so the tests can compare that text
  // exactly.
  const CommandLine line = ReadCommandLine(arguments, "/opt/orvane/lib", out, err);
  return {line.exitCode, out.str(), err.str(), line.readOnly};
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
                           "beside the program file, here in\n  /opt/orvane/lib\n", "$ORV_CONFIG_DIR, $XDG_CONFIG_HOME/orvane", "each DIR of $XDG_CONFIG_DIRS (/etc/xdg)", "ORV.CFG", "ORV.HLP", "ORV.INI", "sound = on|off",
                           "ORV_SOUND", "esc_delay_ms = N", "ORV_ESC_DELAY", "new_user_password", "NO_COLOR", "SHELL",
                           "ORV_SHELL=1", "printer_command = CMD", "audit_log = on|off", "ORV.LOG"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
  // getline drops the line end, so a line of exactly 80 characters still passes.
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST(CommandLine, AnythingElseIsAMistakeNamedOnOneLine) {
  struct Case {
    std::vector<std::string> arguments;
    const char* fault;
  } cases[] = {{{"--verbose"}, "unknown option '--verbose'"},
               {{"users.bbs"}, "unexpected argument 'users.bbs'"},
               {{"-V"}, "unknown option '-V'"},
               {{"--read-only=yes"}, "option --read-only takes no value"},
               {{"--help", "--version"}, "--help stands alone"},
               {{"--read-only", "--help"}, "--help stands alone"},
               {{"--version", "-h"}, "--version stands alone"},
               {{"extra", "--help"}, "unexpected argument 'extra'"},
               {{"--", "--read-only"}, "unexpected argument '--read-only'"}};
  // Where two faults meet, the order decides: 'extra' before --help is the one named. After --
  // even --read-only counts as a plain argument.
  for (const Case& c : cases) {
    const Answer answer = Ask(c.arguments);
    EXPECT_EQ(answer.code, 2) << c.fault;
    EXPECT_EQ(answer.out, "") << c.fault;
    EXPECT_EQ(answer.err, std::string("orv: ") + c.fault + "\nTry 'orv --help'.\n");
  }
}

TEST(CommandLine, ReadOnlyWhereverItStands) {
  // A repeated switch and a -- with nothing after it are both accepted.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--read-only"}, {"--read-only", "--read-only"}, {"--read-only", "--"}}) {
    const Answer answer = Ask(arguments);
    EXPECT_EQ(answer.code, std::nullopt);
    EXPECT_TRUE(answer.readOnly);
    EXPECT_EQ(answer.out + answer.err, "");
  }
  EXPECT_FALSE(Ask({}).readOnly);
  EXPECT_EQ(Ask({}).code, std::nullopt);
}

// A stream that takes nothing, as the standard output on a full disk.
struct FullBuffer : std::streambuf {
  // With no buffer set, the characters put come here, and eof makes the stream fail.
  int overflow(int) override { return traits_type::eof(); }
};

TEST(CommandLine, AnAnswerThatCannotBeWrittenFails) {
  for (const char* argument : {"--help", "--version"}) {
    FullBuffer full;
    std::ostream out(&full);
    std::ostringstream err;
    // A failed write gives 1, apart from the 2 of a mistaken command line.
    EXPECT_EQ(ReadCommandLine({argument}, "/opt/orvane/lib", out, err).exitCode, 1) << argument;
    EXPECT_TRUE(err.str().starts_with("orv: cannot write to the standard output")) << err.str();
  }
}

}  // namespace
}  // namespace orv::test
