// orv-maint's command table: every kind has its one entry, and the usage
// text, the parsing and the run all come from it.
#include "maint/MaintCommands.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "maint/MaintArguments.h"

namespace orv::test {
namespace {

// Walks the table by position and takes each position as a kind, so the entries must stand in the
// order of the enum.
TEST(MaintCommands, EveryKindHasItsOneEntry) {
  const auto table = MaintCommandTable();
  // Fatal, because the loop casts each index to a kind and a table of another size would not match
  // the enum.
  ASSERT_EQ(table.size(), static_cast<std::size_t>(MaintCommandKind::Count));
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto kind = static_cast<MaintCommandKind>(i);
    const MaintCommandEntry& entry = EntryOf(kind);
    EXPECT_EQ(entry.kind, kind);
    // insert reports false for a name already in the set, which catches two commands of the same
    // name.
    EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
    // Compares addresses: both lookups must lead to the table's own entry.
    EXPECT_EQ(FindMaintCommand(entry.name), &entry);
    EXPECT_NE(entry.run, nullptr) << entry.name;
    // A command that writes has its pass and a dry run; one that does not has neither.
    const bool writes = entry.writes != MaintWrites::Nothing;
    EXPECT_EQ(entry.pass != nullptr, writes) << entry.name;
    EXPECT_EQ(entry.dryRun != nullptr, writes) << entry.name;
  }
  // Help is the option --help and not a command, so the name is not found.
  EXPECT_EQ(FindMaintCommand("help"), nullptr);
}

TEST(MaintCommands, TheUsageNamesEveryCommandAndFitsTheTerminal) {
  const std::string usage = MaintUsageText();
  for (const MaintCommandEntry& entry : MaintCommandTable()) {
    const std::string line = "orv-maint [OPTIONS] " + std::string(entry.name);
    EXPECT_NE(usage.find(line), std::string::npos) << line;
    EXPECT_NE(usage.find(entry.help), std::string::npos) << entry.name;
    // Holds in both directions: the usage shows [--dry-run] after the arguments just where the
    // entry has a dry run. Without arguments the text sought has two spaces in a row and is not
    // expected to be found.
    EXPECT_EQ(usage.find(line + " " + std::string(entry.arguments) + " [--dry-run]") != std::string::npos,
              entry.dryRun != nullptr && !entry.arguments.empty())
        << entry.name;
  }
  std::istringstream lines(usage);
  // getline drops the line end, so the 80 columns are all text.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST(MaintCommands, ACommandLineParsesToItsKind) {
  const struct {
    std::vector<std::string> arguments;
    MaintCommandKind kind;
  } cases[] = {{{"check"}, MaintCommandKind::Check},
               {{"pack", "--deleted"}, MaintCommandKind::Pack},
               {{"sort", "--by", "calls-lastcall"}, MaintCommandKind::Sort},
               {{"flag", "--clear=b3"}, MaintCommandKind::Flag},
               {{"transfer-totals", "-q"}, MaintCommandKind::TransferTotals}};
  for (const auto& c : cases) EXPECT_EQ(ParseMaintArguments(c.arguments).kind, c.kind) << c.arguments[0];
  // Mixes a joined value (--clear=b3) with a separate one (--board /bbs). The flag may be in lower
  // case, and both parts are stored from 0: b is bank 1 and 3 is bit 2.
  const MaintCommand flag = ParseMaintArguments({"flag", "--clear=b3", "--dry-run", "--board", "/bbs"});
  EXPECT_EQ(flag.flag.bank, 1);
  EXPECT_EQ(flag.flag.bit, 2);
  EXPECT_FALSE(flag.flag.set);
  EXPECT_TRUE(flag.dryRun);
  EXPECT_EQ(flag.board, "/bbs");
}

}  // namespace
}  // namespace orv::test
