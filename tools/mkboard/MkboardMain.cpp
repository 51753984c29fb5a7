// orv-mkboard DIR --users N --seed S [--no-lastread] [--sysop NAME] [--force]:
// writes a sample board with N made-up users into DIR.
#include <charconv>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "data/CompanionRecords.h"
#include "platform/CommandLineOptions.h"
#include "platform/ProgramVersion.h"
#include "tools/mkboard/BoardMaker.h"
#include "tools/mkboard/BoardText.h"

namespace {

constexpr const char* kUsage =
    "usage: orv-mkboard DIR --users N --seed S [--no-lastread] [--sysop NAME] [--force]\n"
    "Writes a sample board with N users (1 to 32768) into DIR; the same seed gives\n"
    "the same files. A board already in DIR is left alone unless --force is given.\n"
    "  --no-lastread  switch extended last-read off and write no LASTREAD.BBS\n"
    "  --sysop NAME   the sysop's name (user 0 and CONFIG.BBS), UTF-8\n"
    "  --force        replace the board files that DIR holds\n";

// Names here and in the Is() chain of ReadArguments must agree: an option listed without a branch
// there would fall through to the directory and "unexpected argument" cases.
constexpr orv::OptionName kOptions[] = {{.name = "users", .takesValue = true},
                                        {.name = "seed", .takesValue = true},
                                        {.name = "no-lastread"},
                                        {.name = "sysop", .takesValue = true},
                                        {.name = "force"}};

// Reads the whole text as one decimal number. from_chars takes no leading blank or plus sign, and
// a minus just for signed types; empty text and a value too large for Number come back as an
// error.
template <typename Number>
std::optional<Number> ParseNumber(const std::string& text) {
  Number value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A stop before the end means trailing characters: "12x" parses as 12 but leaves end at the x,
  // so it is refused.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The board's options and its directory; throws UsageError.
std::string ReadArguments(const std::vector<std::string>& arguments, orv::BoardOptions& options) {
  std::string directory;
  // options starts with defaults for both, so its values cannot tell whether --users and --seed
  // were given; these flags can.
  bool haveUsers = false, haveSeed = false;
  for (orv::ArgumentReader reader(arguments); !reader.Done();) {
    const orv::ArgumentItem item = reader.Next(kOptions);
    if (item.Is("no-lastread")) {
      options.extendedLastRead = false;
    } else if (item.Is("force")) {
      options.replace = true;
    } else if (item.Is("users")) {
      // Parsed wider than the int it goes into, so that 3000000000 still reaches the range test;
      // the narrowing below then loses nothing.
      const auto n = ParseNumber<long long>(item.value);
      if (!n || *n < 1 || *n > orv::kMaxBoardUsers) {
        throw orv::UsageError("--users must be a number from 1 to " + std::to_string(orv::kMaxBoardUsers) +
                              ", not '" + item.value + "'");
      }
      options.users = static_cast<int>(*n);
      haveUsers = true;
    } else if (item.Is("seed")) {
      // The seed may take the full unsigned 64-bit range; 0 is accepted, -1 is not.
      const auto seed = ParseNumber<std::uint64_t>(item.value);
      if (!seed) throw orv::UsageError("--seed must be a non-negative whole number, not '" + item.value + "'");
      options.seed = *seed;
      haveSeed = true;
    } else if (item.Is("sysop")) {
      const auto name = orv::Utf8ToBoardText(item.value);
      // The length counts board text after conversion, not UTF-8: the letter ø takes two bytes on
      // the command line and one here.
      if (!name || name->empty() || name->size() > orv::BbsConfig::kSysopNameMax) {
        throw orv::UsageError(
            "--sysop needs 1 to 35 characters of ASCII or the letters "
            "\xC3\xA6\xC3\xB8\xC3\xA5\xC3\x86\xC3\x98\xC3\x85\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C\xC3\xA9");
      }
      options.sysopName = *name;
    } else if (directory.empty() && !item.value.empty()) {
      // The first non-empty argument that is no option becomes the directory; an empty one or a
      // second one ends in the error.
      directory = item.value;
    } else {
      throw orv::UsageError("unexpected argument '" + item.value + "'");
    }
  }
  if (directory.empty() || !haveUsers || !haveSeed) throw orv::UsageError("DIR, --users and --seed are required");
  return directory;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const orv::ProgramAnswers answers{
      .program = "orv-mkboard", .usage = kUsage, .version = orv::VersionLine("orv-mkboard (Orvane)")};
  orv::BoardOptions options;
  std::string directory;
  if (const auto end = orv::AnswerOrRead(
          arguments, answers, [&] { directory = ReadArguments(arguments, options); }, std::cout, std::cerr)) {
    return *end;
  }

  // BoardExists derives from std::runtime_error, so its handler has to stand before the one for
  // std::exception, or the hint about --force would be lost.
  try {
    const orv::BoardReport report = orv::MakeBoard(directory, options);
    for (const auto& file : report.files) std::cout << "Wrote " << file.string() << "\n";
    std::cout << options.users << " users; questionnaire answers of " << report.questionnaireEntries
              << " entries in " << orv::kAnswersFileName << ", the questionnaire file the default ORV.CFG names\n";
  } catch (const orv::BoardExists& e) {
    std::cerr << "orv-mkboard: " << e.what() << "; nothing written (--force replaces it)\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "orv-mkboard: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
