// orv-setup's --set on an ORV.CFG of any length: the settings' values and
// colour words as the sysop types them.
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "data/ProgramConfig.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzScratch.h"
#include "tools/setup/ColourWords.h"
#include "tools/setup/ConfigKeys.h"
#include "tools/setup/SetupCommand.h"

namespace orv::fuzz {

namespace {

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A line refused alone changes nothing; colour words read back to the
// attribute they were read as.
void CheckAssignment(const ProgramConfig& record, const std::string& line) {
  ProgramConfig changed = record;
  if (!ApplyAssignment(changed, line).empty()) {
    FuzzCheck(changed.bytes() == record.bytes(), "a refused setting changed the record");
  }
  const std::size_t eq = line.find('=');
  std::string why;
  if (const auto attr = ParseColour(eq == std::string::npos ? line : line.substr(eq + 1), why)) {
    FuzzCheck(ParseColour(ColourWords(*attr), why) == attr, "colour words read back as another attribute");
  }
}

}  // namespace

// The first byte's bit 0 asks for --force; the text up to the first NUL
// holds the settings, one a line; the rest is the file.
void FuzzSetupSet(FuzzBytes data) {
  FuzzInput in(data);
  bool force = (in.Byte() & 1) != 0;
  std::istringstream text(in.Until('\0'));
  const FuzzBytes old = in.Rest();
  const std::filesystem::path file = ScratchDirectory() / "ORV.CFG";
  WriteScratchFile("ORV.CFG", old);

  std::vector<std::string> arguments{"--set"};
  for (std::string line; std::getline(text, line);) {
    force = force || line == "--force";
    arguments.push_back(line);
  }
  if (force) arguments.push_back("--force");
  arguments.push_back(file.string());
  if (old.size() >= ProgramConfig::kSize) {
    ProgramConfig record;
    std::copy_n(old.begin(), ProgramConfig::kSize, record.bytes().begin());
    for (std::size_t i = 1; i < arguments.size(); ++i) CheckAssignment(record, arguments[i]);
  }

  std::ostringstream out, err;
  const int code = RunSetupCommand(
      arguments, ProgramFilePlaces(ScratchDirectory()),
      [](const SetupTarget&) -> int { throw FuzzFinding("--set started the setup screen"); }, out, err);
  const std::vector<std::uint8_t> now = FileBytes(file);
  const bool taken = old.size() == ProgramConfig::kSize || (force && old.size() > ProgramConfig::kSize);
  if (code != 0 || !taken) {
    FuzzCheck(std::equal(now.begin(), now.end(), old.begin(), old.end()), "a refused --set changed the file");
    FuzzCheck(taken || code == kSetupUsageError, "a file of another size than ORV.CFG was not refused");
    return;
  }
  FuzzCheck(now.size() == old.size(), "--set changed the file's length");
  FuzzCheck(std::equal(now.begin() + ProgramConfig::kSize, now.end(), old.begin() + ProgramConfig::kSize),
            "--set changed a byte behind the record");
}

}  // namespace orv::fuzz
