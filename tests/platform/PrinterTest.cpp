#include "platform/Printer.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace orv {
namespace {

// A directory standing in for PATH, with stand-in spoolers that write their
// arguments and their input beside themselves.
class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    savedPath_ = path != nullptr ? path : "";
    setenv("PATH", bin.path().c_str(), 1);
  }
  void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }

  void Spooler(const std::string& name, const std::string& body = "cat > \"$d/$n.in\"") {
    const auto file = bin / name;
    std::ofstream(file) << "#!/bin/sh\nPATH=/usr/bin:/bin\nd=$(dirname \"$0\"); n=$(basename \"$0\")\n"
                        << "printf '%s\\n' \"$@\" > \"$d/$n.args\"\n"
                        << body << "\n";
    chmod(file.c_str(), 0755);
  }
  std::string Recorded(const std::string& name) const {
    std::ifstream in(bin / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  test::TempDir bin;

 private:
  std::string savedPath_;
};

TEST_F(PrinterTest, DefaultSpoolerIsLpThenLpr) {
  const Printer printer({});
  EXPECT_FALSE(printer.Ready());
  Spooler("lpr");
  EXPECT_TRUE(printer.Ready());
  EXPECT_TRUE(printer.Print("one\r\n"));
  EXPECT_EQ(Recorded("lpr.in"), "one\r\n");
  Spooler("lp");
  EXPECT_TRUE(printer.Print("two\r\n"));
  EXPECT_EQ(Recorded("lp.in"), "two\r\n");
}

TEST_F(PrinterTest, NamedCommandGetsItsArgumentsAndTheTextAsUtf8) {
  Spooler("lp");
  const Printer printer({"lp", "-d", "laser", "$HOME"});
  EXPECT_TRUE(printer.Ready());
  EXPECT_TRUE(printer.Print("M\x9Bller \xC4\xC4\r\n\x1A"));
  EXPECT_EQ(Recorded("lp.args"), "-d\nlaser\n$HOME\n");
  EXPECT_EQ(Recorded("lp.in"), "M\xC3\xB8ller \xE2\x94\x80\xE2\x94\x80\r\n");
}

TEST_F(PrinterTest, NotReadyWithoutItsProgram) {
  EXPECT_FALSE(Printer({"orv-no-such-spooler"}).Ready());
  EXPECT_FALSE(Printer({"orv-no-such-spooler"}).Print("text"));
}

TEST_F(PrinterTest, SpoolerThatFailsOrStopsReadingIsAFailedPrint) {
  Spooler("refuses", "cat > /dev/null; exit 1");
  EXPECT_FALSE(Printer({"refuses"}).Print("text"));
  // Gone before reading: the writes fail without ending this program.
  Spooler("quits", "exit 0");
  EXPECT_FALSE(Printer({"quits"}).Print(std::string(1 << 20, 'x')));
}

// A spooler that reads nothing and does not end holds the program no longer
// than its patience: it is ended, and the print failed.
TEST_F(PrinterTest, SpoolerThatTakesNothingIsGivenUpOn) {
  Spooler("sleeps", "exec sleep 60");
  for (const std::size_t size : {std::size_t{5}, std::size_t{1} << 20}) {
    EXPECT_FALSE(Printer({"sleeps"}, std::chrono::milliseconds(200)).Print(std::string(size, 'x'))) << size;
    // Given up on long before its patience ends (the sysop's Esc).
    int asked = 0;
    EXPECT_FALSE(Printer({"sleeps"}, std::chrono::minutes(10)).Print(std::string(size, 'x'), [&] { return ++asked > 2; }))
        << size;
    EXPECT_GE(asked, 3) << size;
  }
}

}  // namespace
}  // namespace orv
