// orv-mkboard DIR --users N --seed S [--no-lastread] [--sysop NAME] [--force]:
// writes a sample board with N made-up users into DIR.
#include <charconv>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "data/CompanionRecords.h"
#include "platform/AnswerOutput.h"
#include "tools/mkboard/BoardMaker.h"
#include "tools/mkboard/BoardText.h"

namespace {

// Turns the command line into BoardOptions, lets MakeBoard do the work and lists the files
// written. Arguments are read from left to right, and a repeated option takes its last value. Bad
// arguments end with status 2 before the directory is touched; a board that cannot be made ends
// with 1.
constexpr const char* kUsage =
    "usage: orv-mkboard DIR --users N --seed S [--no-lastread] [--sysop NAME] [--force]\n"
    "Writes a sample board with N users (1 to 32768) into DIR; the same seed gives\n"
    "the same files. A board already in DIR is left alone unless --force is given.\n"
    "  --no-lastread  switch extended last-read off and write no LASTREAD.BBS\n"
    "  --sysop NAME   the sysop's name (user 0 and CONFIG.BBS), UTF-8\n"
    "  --force        replace the board files that DIR holds\n";

// Returns the exit status so that main can print the usage and leave in one statement.
int Usage() {
  std::cerr << kUsage;
  return 2;
}

// The number must fill the whole text: "100x", " 5" and "+5" give nullopt, as does a value too
// large for the type. An unsigned type refuses a minus sign as well.
template <typename Number>
std::optional<Number> ParseNumber(const std::string& text) {
  Number value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  orv::BoardOptions options;
  std::string directory;
  bool haveUsers = false, haveSeed = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value but stands last matches none of its branches and ends up as an
    // unexpected argument.
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      return orv::WriteAnswer(std::cout, kUsage, std::cerr, "orv-mkboard");
    } else if (arg == "--no-lastread") {
      options.extendedLastRead = false;
    } else if (arg == "--force") {
      options.replace = true;
    } else if (arg == "--users" && hasValue) {
      // The range is checked on the wide type, so the cast to int below cannot change the value.
      const auto n = ParseNumber<long long>(argv[++i]);
      if (!n || *n < 1 || *n > orv::kMaxBoardUsers) {
        std::cerr << "orv-mkboard: --users must be a number from 1 to " << orv::kMaxBoardUsers << ", not '"
                  << argv[i] << "'\n";
        return 2;
      }
      options.users = static_cast<int>(*n);
      haveUsers = true;
    } else if (arg == "--seed" && hasValue) {
      const auto seed = ParseNumber<std::uint64_t>(argv[++i]);
      if (!seed) {
        std::cerr << "orv-mkboard: --seed must be a non-negative whole number, not '" << argv[i] << "'\n";
        return 2;
      }
      options.seed = *seed;
      haveSeed = true;
    } else if (arg == "--sysop" && hasValue) {
      // The next argument is taken as the name whatever it looks like, even one that starts with a
      // dash.
      const auto name = orv::Utf8ToBoardText(argv[++i]);
      // The length is checked after the conversion: ø takes two bytes in UTF-8 but counts as one
      // here.
      if (!name || name->empty() || name->size() > orv::BbsConfig::kSysopNameMax) {
        std::cerr << "orv-mkboard: --sysop needs 1 to 35 characters of ASCII or the letters "
                     "\xC3\xA6\xC3\xB8\xC3\xA5\xC3\x86\xC3\x98\xC3\x85\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C\xC3\xA9\n";
        return 2;
      }
      options.sysopName = *name;
    } else if (!arg.starts_with("-") && directory.empty()) {
      // Only one directory is accepted; a second plain argument falls through to the error below.
      directory = arg;
    } else {
      std::cerr << "orv-mkboard: unexpected argument '" << arg << "'\n";
      return Usage();
    }
  }
  // BoardOptions has defaults for users and seed, but here both must be given, which is why flags
  // track them instead of the values.
  if (directory.empty() || !haveUsers || !haveSeed) {
    std::cerr << "orv-mkboard: DIR, --users and --seed are required\n";
    return Usage();
  }

  try {
    const orv::BoardReport report = orv::MakeBoard(directory, options);
    // The list is printed after MakeBoard has returned, so a run that fails part way names no
    // files.
    for (const auto& file : report.files) std::cout << "Wrote " << file.string() << "\n";
    std::cout << options.users << " users; questionnaire answers of " << report.questionnaireEntries
              << " entries in " << orv::kAnswersFileName << ", the questionnaire file the default ORV.CFG names\n";
  } catch (const orv::BoardExists& e) {
    // BoardExists is itself a std::exception, so its handler has to stand before the general one
    // or the hint about --force would be lost.
    std::cerr << "orv-mkboard: " << e.what() << "; nothing written (--force replaces it)\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "orv-mkboard: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
