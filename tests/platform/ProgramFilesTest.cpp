/*
 * Checks which directories are searched for the settings files, in which order, and which copy of
 * a file wins. The list comes from environment variables set for one scope, or is handed in
 * outright as directories under a temporary one. Lookups then run against real files, added step
 * by step so that later ones mostly land in earlier places and must take over.
 */
#include "platform/ProgramFiles.h"

#include <gtest/gtest.h>

#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

void Touch(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  WriteBytes(file, std::vector<std::uint8_t>{1});
}

// An empty variable counts as one not set, and relative entries are dropped: "relative:/sys1::"
// leaves only /sys1/orvane, without falling back to /etc/xdg. With ORV_CONFIG_DIR, XDG_CONFIG_HOME
// and HOME all unset, the sysop has no place of his own.
TEST(ProgramFilePlaces, TheSysopsPlacesFirstThenTheSystemsThenTheProgramsThenTheInstallations) {
  const struct {
    const char* configDir;
    const char* xdg;
    const char* home;
    const char* xdgDirs;
    std::vector<std::string> first;  // the places before the program's directory
  } cases[] = {
      {"/cfg", "/xdg", "/home/s", "/sys1:/sys2", {"/cfg", "/xdg/orvane", "/sys1/orvane", "/sys2/orvane"}},
      {nullptr, "/xdg", "/home/s", nullptr, {"/xdg/orvane", "/etc/xdg/orvane"}},
      {"", "", "/home/s", "", {"/home/s/.config/orvane", "/etc/xdg/orvane"}},
      {nullptr, "relative/xdg", "/home/s", "relative:/sys1::", {"/home/s/.config/orvane", "/sys1/orvane"}},
      {nullptr, nullptr, nullptr, "/sys1", {"/sys1/orvane"}},
  };
  for (const auto& c : cases) {
    const ScopedEnvironment configDir("ORV_CONFIG_DIR", c.configDir), xdg("XDG_CONFIG_HOME", c.xdg),
        home("HOME", c.home), xdgDirs("XDG_CONFIG_DIRS", c.xdgDirs);
    const ProgramFilePlaces places = ProgramFilePlaces::OfThisProgram();
    std::vector<std::filesystem::path> expected(c.first.begin(), c.first.end());
    expected.push_back(places.programDirectory());
    const auto& found = places.settingsDirectories();
    // The extra entry is the installation's directory, of which only the last name is checked. The
    // size must hold first, since std::equal reads as many entries of found as expected has.
    ASSERT_EQ(found.size(), expected.size() + 1) << c.first.size();
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), found.begin())) << testing::PrintToString(found);
    EXPECT_EQ(found.back().filename(), "orvane") << "the installation's etc/orvane last";
  }
}

TEST(ProgramFilePlaces, TheInstallationsDirectoryFromWhereTheProgramLies) {
  EXPECT_EQ(ProgramFilePlaces::InstallationDirectory("/usr/lib/orvane"), "/etc/orvane");
  EXPECT_EQ(ProgramFilePlaces::InstallationDirectory("/usr/local/lib/orvane"), "/usr/local/etc/orvane");
  EXPECT_EQ(ProgramFilePlaces::InstallationDirectory("/opt/bbs/lib/orvane"), "/opt/bbs/etc/orvane");
  // A directory that does not end in lib/orvane gets one fixed answer, so two unrelated paths must
  // agree.
  const auto configured = ProgramFilePlaces::InstallationDirectory("/home/s/src/orvane/build");
  EXPECT_EQ(configured.filename(), "orvane");
  EXPECT_EQ(ProgramFilePlaces::InstallationDirectory("/home/s/orvane"), configured);
}

TEST(ProgramFilePlaces, EachFileFromTheFirstPlaceThatHoldsIt) {
  TempDir dir;
  const auto own = dir / "own", xdg = dir / "xdg", program = dir / "program", etc = dir / "etc";
  const ProgramFilePlaces places({own, xdg, program, etc}, program);
  Touch(etc / "ORV.CFG");
  Touch(etc / "ORV.INI");
  EXPECT_EQ(places.Find("ORV.CFG"), etc / "ORV.CFG");
  // The lower-case name answers to ORV.CFG and is returned as spelt on disk.
  Touch(program / "orv.cfg");
  EXPECT_EQ(places.Find("ORV.CFG"), program / "orv.cfg");
  Touch(xdg / "ORV.INI");
  EXPECT_EQ(places.Find("ORV.INI"), xdg / "ORV.INI");
  EXPECT_EQ(places.Find("ORV.CFG"), program / "orv.cfg") << "each file on its own";
  // What stands in the place, even a link to nothing, is found: it is
  // reported, never passed over.
  std::filesystem::create_directories(own);
  std::filesystem::create_symlink(dir / "nothing", own / "ORV.CFG");
  EXPECT_EQ(places.Find("ORV.CFG"), own / "ORV.CFG");
  EXPECT_EQ(places.Find("ORV.HLP"), std::nullopt);

  // The text stops at the place that holds the file: ORV.INI lies in xdg, so two places are named;
  // ORV.HLP lies nowhere, so all four are.
  EXPECT_EQ(places.SearchedText("ORV.INI"), "ORV.INI looked for in " + own.string() + ", " + xdg.string());
  EXPECT_EQ(places.SearchedText("ORV.HLP"),
            "ORV.HLP looked for in " + own.string() + ", " + xdg.string() + ", " + program.string() + ", " + etc.string());
}

TEST(ProgramFilePlaces, TheSysopsOwnDirectory) {
  const ScopedEnvironment home("HOME", "/home/s");
  {
    const ScopedEnvironment configDir("ORV_CONFIG_DIR", "/cfg");
    EXPECT_EQ(ProgramFilePlaces::OwnDirectory(), "/cfg");
  }
  const ScopedEnvironment configDir("ORV_CONFIG_DIR", nullptr), xdg("XDG_CONFIG_HOME", nullptr);
  EXPECT_EQ(ProgramFilePlaces::OwnDirectory(), "/home/s/.config/orvane");
}

}  // namespace
}  // namespace orv::test
