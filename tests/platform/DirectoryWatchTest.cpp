/*
 * Changes files in a temporary directory and checks what a DirectoryWatch on it reports. A change
 * makes the watch's descriptor readable, and TakeChanges then hands over the names and leaves the
 * descriptor quiet again. When the kernel's queue overflows, the names are incomplete and the lost
 * flag stands in for them. Open returns null on failure and puts the reason in a string, which the
 * last tests provoke with a plain file and with a used-up descriptor limit.
 */
#include "platform/DirectoryWatch.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace orv {
namespace {

using test::WriteBytes;

// The zero timeout makes poll look once and return, so a quiet watch gives false instead of
// hanging the test.
bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) == 1;
}

// Writes in place and keeps the file open, as a board updating one record
// may; the caller closes it after looking at the watch.
int WriteInPlace(const std::filesystem::path& file) {
  // Without O_CREAT the file must exist already, so the single byte at offset 3 is the only change
  // made.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
  EXPECT_EQ(::pwrite(fd, "x", 1, 3), 1);
  return fd;
}

TEST(DirectoryWatch, ReportsEveryWayAFileChanges) {
  const std::vector<std::uint8_t> bytes(16, 7);
  struct Case {
    const char* what;
    // Returns a descriptor still open, or -1.
    std::function<int(const test::TempDir&)> change;
    // The names are expected in the order reported, each once. A rename names both sides: new.tmp,
    // then USERS.BBS.
    std::vector<std::string> names;
  } cases[] = {
      {"written in place", [](const test::TempDir& d) { return WriteInPlace(d / "USERS.BBS"); }, {"USERS.BBS"}},
      {"written whole",
       [&](const test::TempDir& d) {
         WriteBytes(d / "USERS.BBS", bytes);
         return -1;
       },
       {"USERS.BBS"}},
      {"truncated",
       [](const test::TempDir& d) {
         EXPECT_EQ(::truncate((d / "USERS.BBS").c_str(), 0), 0);
         return -1;
       },
       {"USERS.BBS"}},
      {"replaced by rename",
       [&](const test::TempDir& d) {
         WriteBytes(d / "new.tmp", bytes);
         EXPECT_EQ(std::rename((d / "new.tmp").c_str(), (d / "USERS.BBS").c_str()), 0);
         return -1;
       },
       {"new.tmp", "USERS.BBS"}},
      {"created",
       [&](const test::TempDir& d) {
         WriteBytes(d / "sysinfo.bbs", bytes);
         return -1;
       },
       {"sysinfo.bbs"}},
      {"created under a name longer than a DOS name",
       [&](const test::TempDir& d) {
         WriteBytes(d / "a name longer than twelve characters.txt", bytes);
         return -1;
       },
       {"a name longer than twelve characters.txt"}},
      {"only read",
       [](const test::TempDir& d) {
         test::ReadBytes(d / "USERS.BBS");
         return -1;
       },
       {}},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    // Written before the watch opens, so that making the file is not itself reported as a change.
    WriteBytes(dir / "USERS.BBS", bytes);
    std::string failure;
    const auto watch = DirectoryWatch::Open(dir.path(), failure);
    ASSERT_NE(watch, nullptr) << failure;
    EXPECT_FALSE(Readable(watch->Descriptor())) << c.what;
    const int stillOpen = c.change(dir);
    // For a file written in place the descriptor is still open here, so the report must come from
    // the write and cannot depend on the close. The case that only reads expects no names and
    // therefore a quiet descriptor.
    EXPECT_EQ(Readable(watch->Descriptor()), !c.names.empty()) << c.what;
    EXPECT_EQ(watch->TakeChanges().names, c.names) << c.what;
    EXPECT_FALSE(Readable(watch->Descriptor())) << "taken: " << c.what;
    if (stillOpen >= 0) ::close(stillOpen);
    watch->TakeChanges();
  }
}

// With lost set, Touches answers yes even for a name not in the list, and the changes do not count
// as empty though no name is there. A caller that trusted the list alone would miss a change.
TEST(DirectoryWatch, ChangesNameTheFileWhateverTheCase) {
  FileChanges changes{{"users.bbs", "ORV.LOG"}, false};
  EXPECT_TRUE(changes.Touches("USERS.BBS"));
  EXPECT_FALSE(changes.Touches("LASTREAD.BBS"));
  const FileChanges lost{{}, true};
  EXPECT_TRUE(lost.Touches("LASTREAD.BBS")) << "reports lost: anything may have changed";
  EXPECT_FALSE(lost.empty());
  EXPECT_TRUE(FileChanges{}.empty());
}

TEST(DirectoryWatch, AFullQueueSaysReportsWereLost) {
  test::TempDir dir;
  WriteBytes(dir / "USERS.BBS", std::vector<std::uint8_t>(4, 0));
  WriteBytes(dir / "LASTREAD.BBS", std::vector<std::uint8_t>(4, 0));
  std::string failure;
  const auto watch = DirectoryWatch::Open(dir.path(), failure);
  ASSERT_NE(watch, nullptr) << failure;
  // More in-place writes than the kernel queues (16 384 by default); equal
  // reports in a row are merged, so they go to the two files in turn.
  const int fds[2] = {WriteInPlace(dir / "USERS.BBS"), WriteInPlace(dir / "LASTREAD.BBS")};
  // The index picks the file by i % 2, so no two neighbouring reports are equal and 40000 writes
  // really fill the queue.
  for (int i = 0; i < 40000; ++i) ASSERT_EQ(::pwrite(fds[i % 2], "y", 1, 0), 1);
  // Closed before the take, so that any report of the closing falls into the full queue; closed
  // later, LASTREAD.BBS could turn up in the second take.
  for (const int fd : fds) ::close(fd);
  const FileChanges changes = watch->TakeChanges();
  EXPECT_TRUE(changes.lost);
  EXPECT_TRUE(changes.Touches("SYSINFO.BBS")) << "anything may have changed";
  // Told once: the next change comes by name again.
  ::close(WriteInPlace(dir / "USERS.BBS"));
  const FileChanges later = watch->TakeChanges();
  EXPECT_FALSE(later.lost);
  EXPECT_EQ(later.names, std::vector<std::string>{"USERS.BBS"});
}

TEST(DirectoryWatch, ANameThatIsNoDirectoryIsRefusedWithTheReason) {
  test::TempDir dir;
  WriteBytes(dir / "USERS.BBS", std::vector<std::uint8_t>(4, 0));
  std::string failure;
  // The parent directory exists and the path names a real file, so the refusal is about its kind
  // and not about a missing name.
  EXPECT_EQ(DirectoryWatch::Open(dir / "USERS.BBS", failure), nullptr);
  EXPECT_EQ(failure, "Not a directory");
  EXPECT_EQ(NetworkFileSystemOf("/proc"), "");
}

TEST(DirectoryWatch, NoDescriptorLeftSaysWhy) {
  test::TempDir dir;
  // The lowest free descriptor becomes the limit, so the next one fails.
  const int free = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(free, 0);
  ::close(free);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  // The limit is one above the highest number allowed. If the lowest free descriptor is 7, then 0
  // to 6 are taken and a limit of 7 leaves none. The hard limit stays as it was, so the soft one
  // can be raised again.
  const rlimit low{static_cast<rlim_t>(free), saved.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  std::string failure;
  const auto watch = DirectoryWatch::Open(dir.path(), failure);
  // Restored before the checks, so that reporting a failure and cleaning up do not run short of
  // descriptors themselves.
  setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(watch, nullptr);
  EXPECT_EQ(failure, "Too many open files");
}

}  // namespace
}  // namespace orv
