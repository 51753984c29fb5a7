// No test reads the settings of whoever runs the tests: the sysop's own
// places of ORV.CFG and ORV.INI ($ORV_CONFIG_DIR, $XDG_CONFIG_HOME/orvane and
// those of $XDG_CONFIG_DIRS) are directories of the test run's own, for every test and every child
// process a test starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "support/TempDir.h"

namespace orv::test {
namespace {

class OwnSettingsPlaces : public ::testing::Environment {
 public:
  void SetUp() override {
    dir_ = std::make_unique<TempDir>();
    std::filesystem::create_directory(*dir_ / "config");
    ::setenv("ORV_CONFIG_DIR", (*dir_ / "config").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (*dir_ / "xdg").c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", (*dir_ / "xdg-system").c_str(), 1);
  }
  void TearDown() override { dir_.reset(); }

 private:
  std::unique_ptr<TempDir> dir_;
};

[[maybe_unused]] ::testing::Environment* const kOwnSettingsPlaces =
    ::testing::AddGlobalTestEnvironment(new OwnSettingsPlaces);

}  // namespace
}  // namespace orv::test
