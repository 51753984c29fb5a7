/*
 * Runs the orv-setup command in process against files in temporary directories and looks at its
 * exit code, its two streams and the bytes left on disk. OrvSetup captures all of that in a Ran;
 * the setup screen is replaced by a callback that notes the file it was given. The tests of the
 * SetupCommand fixture name their file, which SetUp makes with the command's own --defaults. The
 * SetupCommandTarget tests leave FILE out and check which ORV.CFG is chosen, including the case of
 * an installed file the user may not write.
 */
#include "tools/setup/SetupCommand.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "tools/setup/DefaultConfig.h"
#include "tools/setup/SetupFile.h"

namespace orv::test {
namespace {

struct Ran {
  int code;
  std::string out, err;
  // Empty when the command did not start the screen.
  std::filesystem::path screenOn;  // the file the setup screen was started on
};

Ran OrvSetup(const std::vector<std::string>& arguments, const ProgramFilePlaces& places) {
  std::ostringstream out, err;
  Ran ran{};
  // The callback fills ran while the command is still running, and its 0 is reported as the
  // screen's success.
  ran.code = RunSetupCommand(
      arguments, places,
      [&](const SetupTarget& target) {
        ran.screenOn = target.file;
        return 0;
      },
      out, err);
  ran.out = out.str();
  ran.err = err.str();
  return ran;
}

// For commands that name their file: the places point to a directory that should not exist, so no
// installed ORV.CFG is picked up through them.
Ran OrvSetup(const std::vector<std::string>& arguments) { return OrvSetup(arguments, ProgramFilePlaces("/nonexistent")); }

// Counts files, links and subdirectories of the directory itself, not what lies deeper. The tests
// use it to notice a temporary file left behind.
std::size_t Entries(const std::filesystem::path& dir) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

class SetupCommand : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(OrvSetup({"--defaults", file.string()}).code, 0); }
  // Declared before file, whose initialiser uses it: members are built in the order of their
  // declaration.
  TempDir dir;
  std::filesystem::path file = dir / "ORV.CFG";
};

TEST_F(SetupCommand, SetThenGetAndList) {
  // Several assignments go into one --set, with or without blanks around the equals sign, and the
  // last argument is the file.
  const Ran set = OrvSetup({"--set", "menu_bar=blink white on red", "flag_A1 = Sysop på Røros", "upgrade_level=60", file});
  ASSERT_EQ(set.code, 0) << set.err;
  EXPECT_EQ(set.out, "Wrote " + file.string() + "\n");
  EXPECT_EQ(OrvSetup({"--get", "menu_bar", file}).out, "blink white on red\n");
  EXPECT_EQ(OrvSetup({"--get", "flag_A1", file}).out, "Sysop på Røros\n");
  const Ran list = OrvSetup({"--list", file});
  EXPECT_EQ(list.code, 0);
  // The line ends on both sides make this match the whole line, so a value such as 600 would not
  // pass.
  EXPECT_NE(list.out.find("\nupgrade_level = 60\n"), std::string::npos) << list.out;
  EXPECT_EQ(Entries(dir.path()), 1u) << "no temporary file left";
}

// In the first two cases a good assignment stands before the bad one. The unchanged bytes prove
// that it was not written either: a --set takes effect whole or not at all.
TEST_F(SetupCommand, ABadValueOrKeyWritesNothing) {
  const auto before = ReadBytes(file);
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--set", "upgrade_level=1", "value=pink on blue"}, "orv-setup: value: a colour in words"},
      {{"--set", "upgrade_level=1", "nokey=2"}, "orv-setup: unknown key 'nokey'"},
      {{"--set", "flag_A1=€"}, "orv-setup: flag_A1: the code page"},
      {{"--get", "nokey"}, "orv-setup: unknown key 'nokey'"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back(file);
    const Ran ran = OrvSetup(args);
    EXPECT_EQ(ran.code, kSetupUsageError) << c.says;
    // Tests that the message begins with this text; what follows is left open.
    EXPECT_EQ(ran.err.rfind(c.says, 0), 0u) << ran.err;
    EXPECT_EQ(ReadBytes(file), before) << c.says;
  }
  EXPECT_EQ(Entries(dir.path()), 1u);
}

// An argument without an equals sign is no assignment, so "--set x" lacks one. With --list, "a" is
// taken as the file and "b" is one too many.
TEST_F(SetupCommand, WrongArguments) {
  const struct {
    std::vector<std::string> args;
    const char* fault;
  } cases[] = {
      {{"--get"}, "option --get needs a value"},
      {{"--set"}, "--set needs at least one KEY=VALUE"},
      {{"--set", "x"}, "--set needs at least one KEY=VALUE"},
      {{"--list", "a", "b"}, "unexpected argument 'b'"},
      {{"--list", "--set", "a=b"}, "--set does not go with the other options"},
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--list=x"}, "option --list takes no value"},
  };
  for (const auto& c : cases) {
    const Ran ran = OrvSetup(c.args);
    EXPECT_EQ(ran.code, kSetupUsageError) << c.fault;
    // The whole text is compared, so the hint at --help must follow each of these faults.
    EXPECT_EQ(ran.err, std::string("orv-setup: ") + c.fault + "\nTry 'orv-setup --help'.\n");
  }
  EXPECT_EQ(OrvSetup({"--help"}).code, 0);
  EXPECT_EQ(OrvSetup({"--version"}).out, "orv-setup (Orvane) 1.30\n");
  // Both spellings of an option with a value are accepted, and "--" ends the options before the
  // file.
  EXPECT_EQ(OrvSetup({"--get=upgrade_level", "--", file}).out, OrvSetup({"--get", "upgrade_level", file}).out);
  EXPECT_EQ(OrvSetup({"--list", dir / "missing"}).code, kSetupFileError);
  // A file and no command opens the screen on that file.
  EXPECT_EQ(OrvSetup({file}).screenOn, file);
}

// A file of any other size is no ORV.CFG: every command refuses it with its
// size and writes nothing; --force takes a longer one and keeps its tail.
TEST_F(SetupCommand, AFileOfAnotherSizeIsRefused) {
  const auto record = ReadBytes(file);
  const std::filesystem::path other = dir / "other";
  // 1727 and 1729 lie one byte to either side of the right size, 1728.
  for (const std::size_t size : {std::size_t{0}, std::size_t{50}, std::size_t{1000}, std::size_t{1727},
                                 std::size_t{1729}, std::size_t{4096}}) {
    std::vector<std::uint8_t> bytes(size, 'x');
    // The bytes begin like a real record, so the size is the only thing wrong: at 4096 the full
    // 1728 bytes are followed by 2368 x's.
    std::copy_n(record.begin(), std::min(size, record.size()), bytes.begin());
    WriteBytes(other, bytes);
    // The last, empty list of arguments is the one that starts the screen.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--list"}, {"--get", "upgrade_level"}, {"--set", "upgrade_level=20"}, {"--defaults"}, {}}) {
      std::vector<std::string> withFile = args;
      withFile.push_back(other);
      const Ran ran = OrvSetup(withFile);
      const std::string named = "command " + std::to_string(args.size()) + " on " + std::to_string(size) + " bytes";
      EXPECT_EQ(ran.code, args.empty() ? 0 : kSetupUsageError) << named;  // the screen reads the file itself
      if (args.empty()) continue;
      EXPECT_EQ(ran.out, "") << named;
      EXPECT_NE(ran.err.find(other.string() + " is " + std::to_string(size) + " bytes, not the 1728"),
                std::string::npos) << named << ": " << ran.err;
      EXPECT_EQ(ReadBytes(other), bytes) << named;
    }
    const Ran forced = OrvSetup({"--force", "--set", "upgrade_level=20", other});
    // --force helps with a longer file only; a shorter one lacks part of the record and is still
    // refused.
    EXPECT_EQ(forced.code, size > record.size() ? 0 : kSetupUsageError) << size << ": " << forced.err;
    if (size <= record.size()) continue;
    // Reading such a file needs --force as well.
    EXPECT_EQ(OrvSetup({"--force", "--get", "upgrade_level", other}).out, "20\n");
    const auto written = ReadBytes(other);
    ASSERT_EQ(written.size(), size);
    // The bytes from 1728 on are not part of the record and must come through the write as they
    // were.
    EXPECT_TRUE(std::equal(written.begin() + 1728, written.end(), bytes.begin() + 1728)) << "the rest kept";
  }
}

TEST_F(SetupCommand, SettingWhatIsThereWritesNothing) {
  // The value set is the default that SetUp already wrote.
  const Ran ran = OrvSetup({"--set", "value=yellow on blue", file});
  EXPECT_EQ(ran.code, 0);
  EXPECT_NE(ran.out.find("left unchanged"), std::string::npos);
}

TEST_F(SetupCommand, DefaultsKeepForeignBytesAndIfMissingKeepsTheFile) {
  ASSERT_EQ(OrvSetup({"--set", "upgrade_level=7", file}).code, 0);
  // With --if-missing an existing file wins over the defaults, so the 7 set before stays. Given
  // alone, as below, the option does the same.
  EXPECT_EQ(OrvSetup({"--defaults", "--if-missing", file}).code, 0);
  EXPECT_EQ(OrvSetup({"--get", "upgrade_level", file}).out, "7\n");
  EXPECT_EQ(OrvSetup({"--if-missing", file}).code, 0);
  EXPECT_EQ(OrvSetup({"--get", "upgrade_level", file}).out, "7\n");
  // Without --if-missing the settings do go back to their defaults.
  ASSERT_EQ(OrvSetup({"--defaults", file}).code, 0);
  EXPECT_EQ(OrvSetup({"--get", "upgrade_level", file}).out, std::to_string(kDefaultUpgradeLevel) + "\n");
  EXPECT_EQ(OrvSetup({"--get", "questionnaire_file", file}).out, "QUESTION.ANS\n");
}

TEST_F(SetupCommand, ALinkIsFollowedAndStays) {
  std::filesystem::create_directory(dir / "dotfiles");
  std::filesystem::rename(file, dir / "dotfiles" / "orv.cfg");
  // The target is relative and is resolved from the directory of the link, not from the working
  // directory.
  std::filesystem::create_symlink("dotfiles/orv.cfg", file);
  ASSERT_EQ(OrvSetup({"--set", "upgrade_level=33", file}).code, 0);
  // Replacing the file by its given name would have put a plain file where the link was; the write
  // has to reach the target.
  EXPECT_TRUE(std::filesystem::is_symlink(file));
  EXPECT_EQ(OrvSetup({"--get", "upgrade_level", dir / "dotfiles" / "orv.cfg"}).out, "33\n");
  EXPECT_EQ(Entries(dir / "dotfiles"), 1u);
}

// Without FILE: the ORV.CFG Orvane reads, or the sysop's own copy.
TEST(SetupCommandTarget, TheFileOrvaneReadsOrTheSysopsOwn) {
  TempDir dir;
  const auto own = dir / "own";
  // Names the sysop's own directory. It is not created here, so the first --set has to make it.
  const ScopedEnvironment configDir("ORV_CONFIG_DIR", own.c_str());
  std::filesystem::create_directory(dir / "program");
  // The sysop's directory comes first in the search, the program's second.
  const ProgramFilePlaces places({own, dir / "program"}, dir / "program");

  // None anywhere: the sysop's own is made.
  Ran ran = OrvSetup({"--set", "upgrade_level=5"}, places);
  ASSERT_EQ(ran.code, 0) << ran.err;
  EXPECT_EQ(ran.out, "Wrote " + (own / "ORV.CFG").string() + "\n");
  EXPECT_EQ(OrvSetup({"--get", "flag_A2"}, places).out, "Co-sysop\n") << "the defaults beside the field set";

  // One beside the program, none of the sysop's own: that one is edited.
  std::filesystem::remove(own / "ORV.CFG");
  ASSERT_EQ(OrvSetup({"--defaults", dir / "program" / "ORV.CFG"}).code, 0);
  ASSERT_EQ(OrvSetup({"--set", "upgrade_level=6"}, places).code, 0);
  EXPECT_EQ(OrvSetup({"--get", "upgrade_level", dir / "program" / "ORV.CFG"}).out, "6\n");
  // The edit went to the file beside the program and made no second copy.
  EXPECT_FALSE(std::filesystem::exists(own / "ORV.CFG"));
  EXPECT_EQ(OrvSetup({}, places).screenOn, dir / "program" / "ORV.CFG");
}

// A run as an ordinary user (when the tests run as root) in a child process.
int AsOrdinaryUser(const std::function<int()>& run) {
  if (::geteuid() != 0) return run();
  // Root cannot be taken back once it is given up for good, so that happens in a child and the
  // test process keeps its rights.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group is changed first: after setuid the process would no longer be allowed to. 99
    // reports that the change failed, apart from the results of run.
    const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
    ::_exit(dropped ? run() : 99);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // -1 for a child that was ended by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// File modes do not stop root, so under root the command runs as user 65534 to meet a file it
// really cannot write.
TEST(SetupCommandTarget, AnInstalledFileThatCannotBeWrittenGoesToTheSysopsOwnCopy) {
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  const auto installed = dir / "etc", own = dir / "home";
  std::filesystem::create_directories(installed);
  std::filesystem::create_directories(own);
  // Written while the directory still allows it; the modes are taken away afterwards.
  ASSERT_EQ(OrvSetup({"--set", "upgrade_level=9", installed / "ORV.CFG"}).code, 0);
  ::chmod(installed.c_str(), 0555);
  ::chmod((installed / "ORV.CFG").c_str(), 0444);
  if (::geteuid() == 0) {
    // The ordinary user must be able to create the orvane directory in here.
    ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);
  }
  const auto before = ReadBytes(installed / "ORV.CFG");

  const ScopedEnvironment configDir("ORV_CONFIG_DIR", (own / "orvane").c_str());
  const ProgramFilePlaces places({own / "orvane", installed}, installed);
  // The checks inside are folded into the exit code, because a failed EXPECT in a forked child
  // would not reach the parent's results.
  const int code = AsOrdinaryUser([&] {
    const Ran ran = OrvSetup({"--set", "flag_A1=Mine"}, places);
    // The command succeeds, yet it must tell on the error stream both that the installed file was
    // passed over and where the copy went.
    const bool said = ran.err.find((installed / "ORV.CFG").string() + " cannot be written here") != std::string::npos &&
                      ran.err.find("wrote your own copy " + (own / "orvane" / "ORV.CFG").string()) != std::string::npos;
    return ran.code == 0 && said ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadBytes(installed / "ORV.CFG"), before);
  EXPECT_EQ(OrvSetup({"--get", "flag_A1", own / "orvane" / "ORV.CFG"}).out, "Mine\n");
  // 9 is not the default, so the copy was begun from the installed file and the new flag text set
  // into it.
  EXPECT_EQ(OrvSetup({"--get", "upgrade_level", own / "orvane" / "ORV.CFG"}).out, "9\n") << "the rest from the installed one";
  ::chmod(installed.c_str(), 0755);
}

}  // namespace
}  // namespace orv::test
