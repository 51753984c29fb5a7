// Every input kept from the fuzzers (tests/fuzz-regressions/<target>/) and
// every seed (fuzz/corpus/<target>/) goes through its target once more.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/FuzzTargets.h"
#include "support/TempDir.h"

namespace orv::fuzz {
// Test names and messages show the target by its name.
void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.name; }
}  // namespace orv::fuzz

namespace orv::test {
namespace {

using fuzz::FuzzTarget;

class FuzzReplay : public testing::TestWithParam<FuzzTarget> {};

// A folder that does not exist counts as having no inputs, so a target with nothing kept still
// passes. Only a FuzzFinding is caught per input; any other exception ends the loop.
void ReplayFolder(const FuzzTarget& target, const std::filesystem::path& folder) {
  if (!std::filesystem::is_directory(folder)) return;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::vector<std::uint8_t> bytes = ReadBytes(entry.path());
    try {
      target.run(bytes);
    } catch (const fuzz::FuzzFinding& finding) {
      // A non-fatal failure, so the inputs after this one still run and one run can report
      // several.
      ADD_FAILURE() << entry.path() << ": " << finding.what();
    }
  }
}

TEST_P(FuzzReplay, KeptInputsAndSeedsPassTheirChecks) {
  const FuzzTarget& target = GetParam();
  ReplayFolder(target, std::filesystem::path(ORV_FUZZ_REGRESSIONS) / target.name);
  ReplayFolder(target, std::filesystem::path(ORV_FUZZ_CORPUS) / target.name);
}

// ReplayFolder passes over a missing folder in silence, so inputs under a misspelt name or that of
// a renamed target would never be replayed. This check goes the other way, from each folder to its
// target.
TEST(FuzzReplay, EveryFolderBelongsToATarget) {
  for (const char* root : {ORV_FUZZ_REGRESSIONS, ORV_FUZZ_CORPUS}) {
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
      if (!entry.is_directory()) continue;
      EXPECT_NE(fuzz::FindFuzzTarget(entry.path().filename().string()), nullptr) << entry.path();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(fuzz::FuzzTargets().begin(), fuzz::FuzzTargets().end()),
                         [](const testing::TestParamInfo<FuzzTarget>& target) {
                           std::string name = target.param.name;
                           // GoogleTest takes only letters, digits and underscores in these names:
                           // "a-b" becomes "ab". Two targets that differ only in dashes would
                           // clash.
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace orv::test
