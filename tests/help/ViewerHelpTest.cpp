// F1 in the record viewer: the help on the viewer, from ORV.HLP in the
// program's directory.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/Keys.h"
#include "support/RunProgram.h"
#include "tools/helpc/HelpCompiler.h"

namespace orv::test {
namespace {

TEST(ViewerHelp, F1ShowsTheViewersPageAndEscReturnsToTheRecord) {
  test::TestBoard board;
  board.Write();
  std::ifstream in(ORV_HELP_SOURCE, std::ios::binary);
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<std::uint8_t> bytes = helpc::CompileHelp(source);
  std::ofstream(board.file("ORV.HLP"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

  ScriptedConsole console;
  Frame viewer;
  console.Then([&](const Frame& f) { viewer = f; });
  console.Press(Ext(scan::kF1)).Then([](const Frame& f) {
    EXPECT_NE(RowText(f, 6).find("The record viewer"), std::string::npos);
    EXPECT_EQ(RowText(f, 21).substr(58, 6), " PgDn ");
  });
  console.Press(kEscKey).Then([&](const Frame& f) { EXPECT_EQ(f.cells, viewer.cells); });
  console.Press(kEscKey);
  EXPECT_EQ(test::RunOn(board, console).exitCode, 0);
  EXPECT_TRUE(console.scriptDone());
}

TEST(ViewerHelp, WithoutTheHelpFileF1ShowsTheHelpError) {
  test::TestBoard board;
  board.Write();
  ScriptedConsole console;
  console.Press(Ext(scan::kF1)).Then([](const Frame& f) {
    EXPECT_NE(RowText(f, 8).find("  HELP Error  "), std::string::npos);
    EXPECT_NE(RowText(f, 11).find("ORV.HLP\" cannot be found!"), std::string::npos);
  });
  console.Press(kEscKey).Press(kEscKey);
  EXPECT_EQ(test::RunOn(board, console).exitCode, 0);
}

}  // namespace
}  // namespace orv::test
