/*
 * Runs argument lists through ArgumentReader, AnswerQuestion and ReportUsageError and compares
 * what comes back with tables. ReadAll drains one reader into plain strings; the tables of good
 * input compare those strings, and the table of faults waits for the UsageError that escapes from
 * it. Help and version are asked of AnswerQuestion directly, which yields an exit code and writes
 * to the stream it is given.
 */
#include "platform/CommandLineOptions.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orv::test {
namespace {

constexpr OptionName kOptions[] = {{.name = "board", .takesValue = true}, {.name = "quiet", .letter = 'q'},
                                   {.name = "by", .letter = 'b', .takesValue = true}};

// Every item read, as "name=value" for an option and the operand itself.
std::vector<std::string> ReadAll(const std::vector<std::string>& arguments) {
  std::vector<std::string> items;
  for (ArgumentReader reader(arguments); !reader.Done();) {
    const ArgumentItem item = reader.Next(kOptions);
    // Items carry the long name even when the letter was given, so -b x reads as by=x. A flag has
    // an empty value and reads as quiet=, the same shape that --board= gives.
    items.push_back(item.option ? std::string(item.option->name) + "=" + item.value : item.value);
  }
  return items;
}

// An option that takes a value claims the next argument whatever it looks like: --by --quiet gives
// by=--quiet, and --board -- takes the dashes as its value. Only a -- met outside a value ends the
// options, and a second one is then an operand.
TEST(CommandLineOptions, OptionsAnywhereJoinedOrSeparateValuesAndTheEndOfOptions) {
  const struct {
    std::vector<std::string> arguments, items;
  } cases[] = {
      {{"--board", "/b", "check"}, {"board=/b", "check"}},
      {{"check", "--board=/b"}, {"check", "board=/b"}},
      {{"--board="}, {"board="}},
      {{"--board=a=b"}, {"board=a=b"}},
      {{"-q", "sort", "--quiet", "-b", "x"}, {"quiet=", "sort", "quiet=", "by=x"}},
      {{"--by", "--quiet"}, {"by=--quiet"}},
      {{"--board", "--", "check", "-q"}, {"board=--", "check", "quiet="}},
      {{"--", "--quiet", "-"}, {"--quiet", "-"}},
      {{"a", "--", "--", "-q"}, {"a", "--", "-q"}},
      {{"--"}, {}},
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.arguments), c.items) << testing::PrintToString(c.arguments);
}

// Letters are not bundled, so -qq is looked up whole and is unknown. A missing value is reported
// under the long name, also when the letter was typed.
TEST(CommandLineOptions, AFaultIsNamed) {
  const struct {
    std::vector<std::string> arguments;
    const char* fault;
  } cases[] = {
      {{"--frob"}, "unknown option '--frob'"},
      {{"--frob=1"}, "unknown option '--frob'"},
      {{"-x"}, "unknown option '-x'"},
      {{"-qq"}, "unknown option '-qq'"},
      {{"--board"}, "option --board needs a value"},
      {{"check", "-b"}, "option --by needs a value"},
      {{"--quiet=yes"}, "option --quiet takes no value"},
      {{"check", "--help"}, "--help stands alone"},
      {{"--version", "x"}, "--version stands alone"},
  };
  for (const auto& c : cases) {
    try {
      ReadAll(c.arguments);
      // Reached only when nothing was thrown; it records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "no fault: " << c.fault;
    } catch (const UsageError& e) {
      EXPECT_STREQ(e.what(), c.fault);
    }
  }
}

// No code means the question was not answered, and then nothing may have been written. The version
// gains a line end on output, while the usage text brings its own.
TEST(CommandLineOptions, HelpAndVersionAnswerAlone) {
  const ProgramAnswers answers{.program = "orv-x", .usage = "usage: orv-x\n", .version = "orv-x 1.30"};
  const struct {
    std::vector<std::string> arguments;
    std::optional<int> code;
    const char* out;
  } cases[] = {{{"--help"}, 0, "usage: orv-x\n"},
               {{"-h"}, 0, "usage: orv-x\n"},
               {{"--version"}, 0, "orv-x 1.30\n"},
               {{"--help", "x"}, std::nullopt, ""},
               {{}, std::nullopt, ""}};
  for (const auto& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(AnswerQuestion(c.arguments, answers, out, err), c.code);
    EXPECT_EQ(out.str(), c.out);
  }
  std::ostringstream err;
  // The last argument comes back as the result, so a caller can return it as its exit code.
  EXPECT_EQ(ReportUsageError(err, "orv-x", "unknown option '--frob'", 64), 64);
  EXPECT_EQ(err.str(), "orv-x: unknown option '--frob'\nTry 'orv-x --help'.\n");
}

}  // namespace
}  // namespace orv::test
