// orv-setup [--if-missing] [FILE]: writes the program's configuration file
// (default ORV.CFG in the current directory).
#include <iostream>
#include <string>

#include "platform/AnswerOutput.h"
#include "tools/setup/SetupFile.h"

namespace {

constexpr const char* kUsage =
    "usage: orv-setup [--if-missing] [FILE]\n"
    "Writes FILE (default ORV.CFG) with the default colours, flag descriptions and\n"
    "upgrade level; other bytes of an existing FILE are kept.\n"
    "  --if-missing  do nothing when FILE exists\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool ifMissing = false;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--if-missing") {
      ifMissing = true;
    } else if (arg == "--help" || arg == "-h") {
      return orv::WriteAnswer(std::cout, kUsage, std::cerr, "orv-setup");
    } else if (arg.starts_with("-") || !file.empty()) {
      std::cerr << "orv-setup: unexpected argument '" << arg << "'\n";
      return Usage();
    } else {
      file = arg;
    }
  }
  if (file.empty()) file = "ORV.CFG";

  const orv::SetupResult result = orv::WriteSetupFile(file, ifMissing);
  if (!result.error.empty()) {
    std::cerr << "orv-setup: " << result.error << "\n";
    return 1;
  }
  if (result.outcome == orv::SetupOutcome::LeftAlone) {
    std::cout << file << " exists; left unchanged\n";
  } else {
    std::cout << "Wrote " << file << "\n";
  }
  return 0;
}
