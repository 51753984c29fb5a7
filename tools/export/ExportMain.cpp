// orv-export [--format csv|json] [--with-passwords] [--raw] [DIR]: writes the users
// of the board in DIR (default: the current directory) to stdout.
#include <iostream>
#include <string>

#include "platform/AnswerOutput.h"
#include "platform/ProgramEnd.h"
#include "tools/export/BoardExport.h"

namespace {

constexpr const char* kUsage =
    "usage: orv-export [--format csv|json] [--with-passwords] [--raw] [DIR]\n"
    "Writes every user of DIR/USERS.BBS (default: the current directory) to\n"
    "stdout: CSV with a header row, or one JSON object per line.\n"
    "  --with-passwords  include the passwords (left out otherwise)\n"
    "  --raw             CSV texts as they are (a text that begins with = + - @,\n"
    "                    a tab or a CR gets a ' in front otherwise)\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  orv::ExportOptions options;
  std::string directory;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      return orv::WriteAnswer(std::cout, kUsage, std::cerr, "orv-export");
    } else if (arg == "--with-passwords") {
      options.withPasswords = true;
    } else if (arg == "--raw") {
      options.texts = orv::CsvTexts::Raw;
    } else if (arg == "--format" && i + 1 < argc) {
      const std::string format = argv[++i];
      if (format != "csv" && format != "json") {
        std::cerr << "orv-export: --format must be csv or json, not '" << format << "'\n";
        return 2;
      }
      options.format = format == "csv" ? orv::ExportFormat::Csv : orv::ExportFormat::Json;
    } else if (!arg.starts_with("-") && directory.empty()) {
      directory = arg;
    } else {
      std::cerr << "orv-export: unexpected argument '" << arg << "'\n";
      return Usage();
    }
  }
  try {
    orv::ExportUsers(directory.empty() ? "." : directory, options, std::cout);
  } catch (const orv::ProgramEnd& end) {
    std::cerr << end.what() << '\n';
    return end.code();
  }
  return 0;
}
