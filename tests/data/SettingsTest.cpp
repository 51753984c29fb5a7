#include "data/Settings.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(Settings, PrinterCommandIsSplitIntoWordsAtBlanks) {
  const struct {
    const char* line;
    std::vector<std::string> command;
  } cases[] = {
      {"printer_command = lp -d laser", {"lp", "-d", "laser"}},
      {"printer_command=lpr\t-P  office ", {"lpr", "-P", "office"}},
      {"printer_command = lp -t 'two words'", {"lp", "-t", "'two", "words'"}},  // no shell quoting
      {"printer_command =", {}},
  };
  for (const auto& c : cases) {
    Settings s;
    s.printerCommand = {"before"};
    EXPECT_TRUE(ApplySettingLine(s, c.line)) << c.line;
    EXPECT_EQ(s.printerCommand, c.command) << c.line;
  }
}

}  // namespace
}  // namespace orv
