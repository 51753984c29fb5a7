// The lease an in-place pass holds for a block's re-read, compare and
// write: refused while another open of the file exists, and while held,
// another program's open waits until it goes, so that program's write lands
// after the block.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/FileLease.h"
#include "support/TempDir.h"

namespace orv {
namespace {

using test::ReadBytes;
using test::WriteBytes;

const std::vector<std::uint8_t> kBlock(64, 'p');
const std::vector<std::uint8_t> kOthers(64, 'o');

TEST(MomentLease, RefusedWhileTheFileIsOpenElsewhere) {
  const test::TempDir dir;
  const auto file = dir / "USERS.BBS";
  WriteBytes(file, std::vector<std::uint8_t>(128, 0));
  const int own = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
  const int other = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(own, 0);
  ASSERT_GE(other, 0);
  {
    const MomentLease moment(own);
    EXPECT_EQ(moment.refused(), std::errc::resource_unavailable_try_again);
  }
  ::close(other);
  {
    const MomentLease moment(own);
    EXPECT_FALSE(moment.refused()) << moment.refused().message();
  }
  ::close(own);
}

TEST(MomentLease, AnotherProgramsOpenWaitsUntilTheBlockIsWritten) {
  const test::TempDir dir;
  const auto file = dir / "USERS.BBS";
  WriteBytes(file, std::vector<std::uint8_t>(128, 0));
  const int own = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(own, 0);
  // The break's signal is let through only while the test waits for it.
  sigset_t leaseSignal, before;
  sigemptyset(&leaseSignal);
  sigaddset(&leaseSignal, SIGRTMIN);
  sigprocmask(SIG_BLOCK, &leaseSignal, &before);
  pid_t board = -1;
  {
    const MomentLease moment(own);
    ASSERT_FALSE(moment.refused()) << moment.refused().message();
    const unsigned breaks = LeaseBreaksSeen();
    board = ::fork();
    if (board == 0) {
      const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
      ::_exit(fd >= 0 && ::pwrite(fd, kOthers.data(), kOthers.size(), 0) == 64 ? 0 : 1);
    }
    sigset_t waiting = before;
    sigdelset(&waiting, SIGRTMIN);
    while (LeaseBreaksSeen() == breaks) sigsuspend(&waiting);
    EXPECT_EQ(::waitpid(board, nullptr, WNOHANG), 0) << "the other program's open went through";
    ASSERT_EQ(::pwrite(own, kBlock.data(), kBlock.size(), 0), 64);
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  int status = 0;
  ASSERT_EQ(::waitpid(board, &status, 0), board);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::vector<std::uint8_t> now = ReadBytes(file);
  EXPECT_EQ(std::vector<std::uint8_t>(now.begin(), now.begin() + 64), kOthers);
  ::close(own);
}

}  // namespace
}  // namespace orv
