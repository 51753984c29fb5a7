/*
 * Checks the shell taken from the environment and the memory figure of the running process.
 */
#include "platform/ProcessInfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/ScopedEnvironment.h"

namespace orv::test {
namespace {

TEST(ProcessInfo, UserShellIsShellElseBinSh) {
  struct Case {
    const char* value;  // nullptr: not set
    const char* expected;
  } cases[] = {{"/usr/bin/fish", "/usr/bin/fish"}, {"", "/bin/sh"}, {nullptr, "/bin/sh"}};
  for (const auto& c : cases) {
    const ScopedEnvironment shell("SHELL", c.value);
    EXPECT_EQ(UserShell(), c.expected) << (c.value ? c.value : "(unset)");
  }
}

TEST(ProcessInfo, ResidentMemoryIsWholePages) {
  const auto bytes = ResidentMemoryBytes();
  ASSERT_TRUE(bytes.has_value());
  EXPECT_GT(*bytes, 0u);
  // The page size is asked of the system, so the check holds for pages of 4096 bytes and of 16384
  // alike.
  EXPECT_EQ(*bytes % static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)), 0u);
}

}  // namespace
}  // namespace orv::test
