#include "platform/ProcessInfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

namespace orv {
namespace {

TEST(ProcessInfo, UserShellIsShellElseBinSh) {
  const char* saved = std::getenv("SHELL");
  const std::string old = saved ? saved : "";
  struct Case {
    const char* value;  // nullptr: not set
    const char* expected;
  } cases[] = {{"/usr/bin/fish", "/usr/bin/fish"}, {"", "/bin/sh"}, {nullptr, "/bin/sh"}};
  for (const auto& c : cases) {
    if (c.value) setenv("SHELL", c.value, 1);
    else unsetenv("SHELL");
    EXPECT_EQ(UserShell(), c.expected) << (c.value ? c.value : "(unset)");
  }
  if (saved) setenv("SHELL", old.c_str(), 1);
  else unsetenv("SHELL");
}

TEST(ProcessInfo, ResidentMemoryIsWholePages) {
  const auto bytes = ResidentMemoryBytes();
  ASSERT_TRUE(bytes.has_value());
  EXPECT_GT(*bytes, 0u);
  EXPECT_EQ(*bytes % static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)), 0u);
}

}  // namespace
}  // namespace orv
