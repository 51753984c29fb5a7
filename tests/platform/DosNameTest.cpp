/*
 * Checks that FindDosName matches a name in a directory without regard to case and returns the
 * path as spelled on disk, with the upper-case spelling used when nothing matches.
 */
#include "platform/DosName.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace orv {
namespace {

TEST(FindDosName, FindsAnExistingFileWhateverItsCase) {
  test::TempDir dir;
  test::WriteBytes(dir / "users.bbs", {});
  test::WriteBytes(dir / "LastRead.Bbs", {});
  EXPECT_EQ(FindDosName(dir.path(), "USERS.BBS"), dir / "users.bbs");
  EXPECT_EQ(FindDosName(dir.path(), "lastread.bbs"), dir / "LastRead.Bbs");
}

TEST(FindDosName, AMissingFileGetsTheUpperCaseName) {
  test::TempDir dir;
  EXPECT_EQ(FindDosName(dir.path(), "sysinfo.bbs"), dir / "SYSINFO.BBS");
}

TEST(FindDosName, PrefersTheUpperCaseName) {
  test::TempDir dir;
  test::WriteBytes(dir / "config.bbs", {});
  test::WriteBytes(dir / "CONFIG.BBS", {});
  // Both files match here, so the upper-case one must win whatever order the directory lists them
  // in.
  EXPECT_EQ(FindDosName(dir.path(), "Config.bbs"), dir / "CONFIG.BBS");
}

}  // namespace
}  // namespace orv
