/*
 * Runs real programs through StartChild and WaitForChild and checks what the caller and the child
 * each see: exit status, start errors, arguments, directory, environment and signal state. Launch
 * builds the request and RunToEnd starts it and waits, so most tests only compare a status or the
 * text the child wrote to a file. Signal actions, the signal mask and environment variables belong
 * to the whole test process, so a test that changes them puts them back before it ends.
 */
#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace orv {
namespace {

std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

ChildLaunch Launch(std::vector<std::string> argv, int stdoutFd = STDOUT_FILENO) {
  ChildLaunch launch;
  launch.argv = std::move(argv);
  launch.stdoutFd = stdoutFd;
  return launch;
}

// A failed start is reported here and gives -1, so WaitForChild is never called with a pid that is
// not positive.
int RunToEnd(const ChildLaunch& launch) {
  const StartedChild child = StartChild(launch);
  EXPECT_GT(child.pid, 0) << launch.argv.front();
  return child.pid > 0 ? WaitForChild(child.pid) : -1;
}

TEST(ChildProcess, ExitCodesAndEndingSignals) {
  const struct {
    std::vector<std::string> argv;
    int status;
  } cases[] = {
      {{"true"}, 0},
      {{"false"}, 1},
      {{"sh", "-c", "exit 7"}, 7},
      {{"sh", "-c", "kill -TERM $$"}, 128 + SIGTERM},
  };
  // A child ended by a signal counts as 128 plus the signal number: the shell that sends itself
  // SIGTERM (15) gives 143.
  for (const auto& c : cases) EXPECT_EQ(RunToEnd(Launch(c.argv)), c.status) << c.argv.back();
}

TEST(ChildProcess, ProgramThatCannotRunIsNotStarted) {
  test::TempDir dir;
  ChildLaunch elsewhere = Launch({"true"});
  // The program itself can be found, so the ENOENT expected for this launch has to come from the
  // directory.
  elsewhere.directory = dir / "missing";
  const struct {
    ChildLaunch launch;
    int error;
  } cases[] = {
      {Launch({"orv-no-such-program"}), ENOENT},
      {elsewhere, ENOENT},
      {Launch({(dir / "").string()}), EACCES},
  };
  // Appending an empty name to the path leaves a trailing slash, so the last case tries to execute
  // a directory, which is EACCES and not ENOENT.
  for (const auto& c : cases) {
    const StartedChild child = StartChild(c.launch);
    EXPECT_EQ(child.pid, -1) << c.launch.argv.front();
    EXPECT_EQ(child.error, c.error) << c.launch.argv.front();
  }
}

TEST(ChildProcess, ArgumentsReachTheProgramAsTheyAre) {
  test::TempDir dir;
  // The descriptor is close-on-exec here, yet the child must still be able to write to it as its
  // standard output.
  const int out = open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  EXPECT_EQ(RunToEnd(Launch({"printf", "%s|", "two words", "$HOME", "*", ";exit"}, out)), 0);
  close(out);
  // printf repeats its format for each argument left over, so every bar marks where one argument
  // ended; a shell in between would have split or expanded them.
  EXPECT_EQ(FileText(dir / "out"), "two words|$HOME|*|;exit|");
}

TEST(ChildProcess, StartsInTheDirectoryWithTheEnvironmentAdded) {
  test::TempDir dir;
  setenv("ORV_TEST_KEPT", "kept", 1);
  setenv("ORV_TEST_REPLACED", "old", 1);
  // The relative name "out" lands in the temporary directory only if the child was started there.
  ChildLaunch launch = Launch({"sh", "-c", "pwd -P > out; echo $ORV_TEST_KEPT $ORV_TEST_REPLACED $ORV_TEST_ADDED >> out"});
  launch.directory = dir.path();
  launch.environment = {{"ORV_TEST_REPLACED", "new"}, {"ORV_TEST_ADDED", "added"}};
  EXPECT_EQ(RunToEnd(launch), 0);
  EXPECT_EQ(FileText(dir / "out"), std::filesystem::canonical(dir.path()).string() + "\nkept new added\n");
  unsetenv("ORV_TEST_KEPT");
  unsetenv("ORV_TEST_REPLACED");
}

TEST(ChildProcess, ChildHasDefaultSignalActionsAndNoneBlocked) {
  test::TempDir dir;
  const int out = open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  sigset_t usr1, before;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  // A blocked mask and ignored signals both survive exec, so without a reset before it the child
  // would show SIGUSR1 blocked and SIGINT and SIGQUIT ignored.
  sigprocmask(SIG_BLOCK, &usr1, &before);
  {
    const TerminalLent lent(-1);
    EXPECT_EQ(RunToEnd(Launch({"grep", "-E", "^Sig(Blk|Ign)", "/proc/self/status"}, out)), 0);
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  close(out);
  EXPECT_EQ(FileText(dir / "out"), "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n");
}

TEST(ChildProcess, TerminalSignalsIgnoredWhileTheTerminalIsLentOnly) {
  struct sigaction now {};
  {
    const TerminalLent lent(-1);
    for (const int signal : {SIGINT, SIGQUIT}) {
      sigaction(signal, nullptr, &now);
      EXPECT_EQ(now.sa_handler, SIG_IGN);
    }
  }
  // Expects the default actions back, so this holds only if the process had them before the object
  // was made.
  for (const int signal : {SIGINT, SIGQUIT}) {
    sigaction(signal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
  }
}

TEST(ChildProcess, FindsProgramsOnPathOrByTheirPath) {
  test::TempDir dir;
  std::ofstream(dir / "plain") << "not a program\n";
  EXPECT_TRUE(FindProgram("sh"));
  EXPECT_TRUE(FindProgram("/bin/sh"));
  EXPECT_FALSE(FindProgram("orv-no-such-program"));
  EXPECT_FALSE(FindProgram((dir / "plain").string()));
  EXPECT_FALSE(FindProgram(dir.path().string()));
  EXPECT_FALSE(FindProgram(""));
}

}  // namespace
}  // namespace orv
