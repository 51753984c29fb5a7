// The exchange rename: two files swap their names in one step, and a name
// with no file behind it is refused, changing nothing.
#include "platform/ExchangeFiles.h"

#include <gtest/gtest.h>

#include <set>

#include "support/TempDir.h"

namespace orv {
namespace {

using test::ReadBytes;
using test::WriteBytes;

TEST(ExchangeFiles, TwoFilesSwapTheirNames) {
  const test::TempDir dir;
  WriteBytes(dir / "USERS.ORV", std::vector<std::uint8_t>{'n', 'e', 'w'});
  WriteBytes(dir / "USERS.BBS", std::vector<std::uint8_t>{'o', 'l', 'd'});
  // An error_code is true when it holds an error, so false here means the swap succeeded.
  ASSERT_FALSE(ExchangeFiles(dir / "USERS.ORV", dir / "USERS.BBS"));
  EXPECT_EQ(ReadBytes(dir / "USERS.BBS"), (std::vector<std::uint8_t>{'n', 'e', 'w'}));
  EXPECT_EQ(ReadBytes(dir / "USERS.ORV"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
}

TEST(ExchangeFiles, AMissingFileIsRefusedAndNothingMoves) {
  const test::TempDir dir;
  WriteBytes(dir / "USERS.BBS", std::vector<std::uint8_t>{'o', 'l', 'd'});
  // The second round uses the file the first one left, so a refusal that moved anything would show
  // in both.
  for (const bool missingFirst : {true, false}) {
    SCOPED_TRACE(missingFirst ? "the new file missing" : "the target missing");
    const std::error_code ec = missingFirst ? ExchangeFiles(dir / "USERS.ORV", dir / "USERS.BBS")
                                            : ExchangeFiles(dir / "USERS.BBS", dir / "USERS.ORV");
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory) << ec.message();
    EXPECT_EQ(ReadBytes(dir / "USERS.BBS"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    // A fallback to a plain rename would create this name in the second round.
    EXPECT_FALSE(std::filesystem::exists(dir / "USERS.ORV"));
  }
}

}  // namespace
}  // namespace orv
