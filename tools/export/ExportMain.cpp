// orv-export [--format csv|json] [--with-passwords] [--raw] [DIR]: writes the users
// of the board in DIR (default: the current directory) to stdout.
#include <iostream>
#include <string>
#include <vector>

#include "data/ErrorCatalogue.h"
#include "platform/CommandLineOptions.h"
#include "platform/ProgramEnd.h"
#include "platform/ProgramVersion.h"
#include "tools/export/BoardExport.h"

namespace {

constexpr const char* kUsage =
    "usage: orv-export [--format csv|json] [--with-passwords] [--raw] [DIR]\n"
    "Writes every user of DIR/USERS.BBS (default: the current directory) to\n"
    "stdout: CSV with a header row, or one JSON object per line.\n"
    "  --format FORMAT   csv (the default) or json\n"
    "  --with-passwords  include the passwords (left out otherwise)\n"
    "  --raw             CSV texts as they are (a text that begins with = + - @,\n"
    "                    a tab or a CR gets a ' in front otherwise)\n";

// Only format takes a value. The names must stay the same as those ReadArguments tests with Is, or
// an option would fall through to the directory branch.
constexpr orv::OptionName kOptions[] = {
    {.name = "format", .takesValue = true}, {.name = "with-passwords"}, {.name = "raw"}};

// The options and the directory; throws UsageError.
std::string ReadArguments(const std::vector<std::string>& arguments, orv::ExportOptions& options) {
  // Empty means no directory has been given yet, which is why an empty argument is refused below
  // instead of being taken as one.
  std::string directory;
  for (orv::ArgumentReader reader(arguments); !reader.Done();) {
    const orv::ArgumentItem item = reader.Next(kOptions);
    if (item.Is("with-passwords")) {
      options.withPasswords = true;
    } else if (item.Is("raw")) {
      options.texts = orv::CsvTexts::Raw;
    } else if (item.Is("format")) {
      // The match is exact, so "CSV" is refused as well. The check comes first because the line
      // that sets the format takes anything but csv as json.
      if (item.value != "csv" && item.value != "json") {
        throw orv::UsageError("--format must be csv or json, not '" + item.value + "'");
      }
      options.format = item.value == "csv" ? orv::ExportFormat::Csv : orv::ExportFormat::Json;
    } else if (directory.empty() && !item.value.empty()) {
      directory = item.value;
    } else {
      // Reached by a second directory or an empty argument: with "a b", a is kept and b is
      // refused.
      throw orv::UsageError("unexpected argument '" + item.value + "'");
    }
  }
  return directory.empty() ? "." : directory;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const orv::ProgramAnswers answers{
      .program = "orv-export", .usage = kUsage, .version = orv::VersionLine("orv-export (Orvane)")};
  // Filled by the lambda below while the arguments are read, so both are declared outside it and
  // used only once AnswerOrRead has returned no exit status.
  orv::ExportOptions options;
  std::string directory;
  // A value here is the exit status of a run that is already over, and nothing is exported.
  if (const auto end = orv::AnswerOrRead(
          arguments, answers, [&] { directory = ReadArguments(arguments, options); }, std::cout, std::cerr)) {
    return *end;
  }
  try {
    orv::ExportUsers(directory, options, std::cout);
  } catch (const orv::ProgramEnd& end) {
    // The message goes to stderr, so stdout carries only exported data. Rows written before a
    // failure in mid-file stay written; the exit status is what tells a script that the export
    // broke off.
    std::cerr << orv::InBoardDirectory(end.what(), directory) << '\n';
    return end.code();
  }
  return 0;
}
