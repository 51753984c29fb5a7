/*
 * Checks that a file is replaced whole or not at all. New bytes are appended to a temporary file
 * beside the target, which Commit puts in the target's place; Finish with Keep leaves the renaming
 * to the caller, and a file given up is removed. The tests compare the bytes, mode and owner, and
 * the names left in the directory. Those that need a size limit or a sudden death run in a child
 * process, so that the test program itself is spared.
 */
#include "platform/ReplacementFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/ScopedUmask.h"
#include "support/TempDir.h"

namespace orv {
namespace {

using test::ReadBytes;
using test::WriteBytes;

constexpr std::size_t kRecordSize = 158;

// Each record is filled with seed plus its index, wrapping at 256, so a lost or misplaced record
// usually shows: seed 0xA0 gives records of A0, A1, A2, and with seed 0x10 record 240 is back at
// 0.
std::vector<std::uint8_t> Records(int count, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(kRecordSize * static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(seed + i / kRecordSize);
  return bytes;
}

// Appends record by record, as pack and sort do; the first failure stops it.
std::error_code AppendRecords(ReplacementFile& file, std::span<const std::uint8_t> bytes) {
  // The length must be a multiple of kRecordSize, as from Records: subspan may not reach past the
  // end.
  for (std::size_t at = 0; at < bytes.size(); at += kRecordSize) {
    if (const std::error_code ec = file.Append(bytes.subspan(at, kRecordSize))) return ec;
  }
  return {};
}

std::set<std::string> Names(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

struct stat Stat(const std::filesystem::path& file) {
  struct stat info {};
  EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
  return info;
}

// Runs body in a child process; its wait status.
int RunInChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  // _exit keeps the child from running the test program's exit handlers. A failed EXPECT in the
  // child would not count in the parent, so body must tell its result by its return value.
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

class ReplacementFileTest : public ::testing::Test {
 protected:
  // dir comes first because members are initialised in order of declaration and target is built
  // from it.
  test::TempDir dir;
  std::filesystem::path target = dir / "USERS.BBS";
  std::vector<std::uint8_t> oldBytes = Records(3, 0xA0);
  std::vector<std::uint8_t> newBytes = Records(1000, 0x10);  // several buffers full

  // The whole replacement, with the temporary file named USERS.ORV.
  std::error_code Replace() {
    ReplacementFile file;
    if (const std::error_code ec = file.Create(target, "USERS.ORV")) return ec;
    // The result is dropped on purpose: Commit must itself report an append that failed, which the
    // file size limit test relies on.
    AppendRecords(file, newBytes);
    return file.Commit();
  }
};

struct ModeCase {
  std::optional<mode_t> targetMode;  // none: no target yet
  bool named;
  mode_t expected;
};

TEST_F(ReplacementFileTest, CommitReplacesTheTargetWithItsModeBits) {
  // With this umask a new file asked for with 0666 gets 0640, the mode expected when there is no
  // target. An existing target's 0644 must come through unmasked.
  const test::ScopedUmask umask(027);
  const ModeCase cases[] = {{0640, true, 0640},   {0600, false, 0600},          {0644, false, 0644},
                            {02660, true, 02660}, {01644, false, 01644}, {std::nullopt, true, 0640}};
  for (const ModeCase& c : cases) {
    std::filesystem::remove(target);
    if (c.targetMode) {
      WriteBytes(target, oldBytes);
      ::chmod(target.c_str(), *c.targetMode);
    }
    ReplacementFile file;
    ASSERT_FALSE(c.named ? file.Create(target, "USERS.ORV") : file.Create(target));
    ASSERT_FALSE(AppendRecords(file, newBytes));
    ASSERT_FALSE(file.Commit());
    EXPECT_EQ(ReadBytes(target), newBytes);
    EXPECT_EQ(Stat(target).st_mode & 07777, c.expected);
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"USERS.BBS"});
  }
}

TEST_F(ReplacementFileTest, CommitKeepsTheTargetsOwnerWherePermitted) {
  if (::geteuid() != 0) GTEST_SKIP() << "only a privileged process may give a file away";
  WriteBytes(target, oldBytes);
  ASSERT_EQ(::chown(target.c_str(), 4321, 4322), 0);
  ASSERT_FALSE(Replace());
  EXPECT_EQ(Stat(target).st_uid, 4321U);
  EXPECT_EQ(Stat(target).st_gid, 4322U);
}

TEST_F(ReplacementFileTest, AnAbandonedFileLeavesNothing) {
  WriteBytes(target, oldBytes);
  for (const bool named : {true, false}) {
    {
      // The inner scope ends the object before the checks: finished but not committed, its
      // destructor must remove the temporary file.
      ReplacementFile file;
      ASSERT_FALSE(named ? file.Create(target, "USERS.ORV") : file.Create(target));
      ASSERT_FALSE(AppendRecords(file, newBytes));
      ASSERT_FALSE(file.Finish());
    }
    EXPECT_EQ(ReadBytes(target), oldBytes);
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"USERS.BBS"});
  }
}

TEST_F(ReplacementFileTest, AKeptFileStaysForTheCallerToRename) {
  WriteBytes(target, oldBytes);
  ::chmod(target.c_str(), 0640);
  std::filesystem::path kept;
  {
    ReplacementFile file;
    ASSERT_FALSE(file.Create(target, "USERS.ORV"));
    ASSERT_FALSE(AppendRecords(file, newBytes));
    ASSERT_FALSE(file.Finish());
    // After Keep the destructor leaves the file alone. It already carries the target's mode, so a
    // plain rename is enough.
    kept = file.Keep();
  }
  EXPECT_EQ(kept, dir / "USERS.ORV");
  EXPECT_EQ(Stat(kept).st_mode & 07777, 0640U);
  ASSERT_FALSE(RenameOver(kept, target));
  ASSERT_FALSE(SyncDirectory(dir.path()));
  EXPECT_EQ(ReadBytes(target), newBytes);
}

TEST_F(ReplacementFileTest, AMissingDirectoryIsReported) {
  ReplacementFile file;
  EXPECT_EQ(file.Create(dir / "missing" / "USERS.BBS"), std::errc::no_such_file_or_directory);
  EXPECT_EQ(file.Create(dir / "missing" / "USERS.BBS", "USERS.ORV"), std::errc::no_such_file_or_directory);
  EXPECT_EQ(file.Commit(), std::errc::bad_file_descriptor);
}

// A full file system, as the file size limit shows it: every write after the
// limit fails, the replacement reports it and the target stays as it was.
TEST_F(ReplacementFileTest, AFullFileSystemIsReportedAndTheTargetKept) {
  WriteBytes(target, oldBytes);
  const int status = RunInChild([&] {
    // By default SIGXFSZ would end the child at the limit; ignored, it lets the write fail with
    // EFBIG. The limit is 15,800 bytes, the new contents 158,000.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100 * kRecordSize, 100 * kRecordSize};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return Replace() == std::errc::file_too_large ? 0 : 1;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failure was not reported";
  EXPECT_EQ(ReadBytes(target), oldBytes);
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"USERS.BBS"});
}

// A crash at each step leaves the target whole: the old file or the new one.
TEST_F(ReplacementFileTest, ACrashAtEveryStepLeavesTheOldOrTheNewTarget) {
#ifndef ORV_FAULT_INJECTION
  GTEST_SKIP() << "built without fault injection";
#endif
  struct StepCase {
    const char* step;
    bool replaced;
  };
  // The first step comes before the rename, so the old bytes must stand; the second comes after
  // it, so the new ones must.
  for (const StepCase c : {StepCase{"replacement-flushed", false}, StepCase{"replacement-renamed", true}}) {
    WriteBytes(target, oldBytes);
    const int status = RunInChild([&] {
      ::setenv("ORV_FAULT_AT", c.step, 1);
      Replace();
      return 0;
    });
    // A child that never reached the step would exit normally and fail here. The directory's names
    // are not compared, as SIGKILL lets no destructor clear up.
    ASSERT_TRUE(WIFSIGNALED(status)) << c.step;
    EXPECT_EQ(WTERMSIG(status), SIGKILL) << c.step;
    EXPECT_EQ(ReadBytes(target), c.replaced ? newBytes : oldBytes) << c.step;
  }
}

}  // namespace
}  // namespace orv
