// orv-setup's --set on an ORV.CFG of any length (or none): the settings'
// values and colour words as the sysop types them, and what is written of
// the file.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzScratch.h"
#include "tools/setup/ColourWords.h"
#include "tools/setup/ConfigKeys.h"
#include "tools/setup/SetupCommand.h"
#include "tools/setup/SetupFile.h"

namespace orv::fuzz {

namespace {

using FileBytes = std::optional<std::vector<std::uint8_t>>;

FileBytes ReadIfThere(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ProgramConfig RecordOf(const std::vector<std::uint8_t>& bytes) { return ConfigFile{bytes}.Record(); }

// The assignments of the input: a line "\x01" K VALUE names the K-th key
// (modulo their number), any other line is given as it is.
std::vector<std::string> Assignments(const std::string& lines) {
  std::vector<std::string> assignments;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) {
    if (line.size() >= 2 && line[0] == '\x01') {
      const auto& fields = ConfigFields();
      line = fields[static_cast<unsigned char>(line[1]) % fields.size()].key + "=" + line.substr(2);
    }
    assignments.push_back(line);
  }
  return assignments;
}

// The record the file would hold with every assignment applied in turn;
// nothing when one of them is refused.
std::optional<ProgramConfig> Applied(ProgramConfig record, const std::vector<std::string>& assignments) {
  for (const std::string& assignment : assignments) {
    if (!ApplyAssignment(record, assignment).empty()) return std::nullopt;
  }
  return record;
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

// Whether an assignment names the field (its key, blanks around it).
bool Assigned(const ConfigField& field, const std::vector<std::string>& assignments) {
  for (const std::string& assignment : assignments) {
    const std::string key = assignment.substr(0, assignment.find('='));
    const std::size_t first = key.find_first_not_of(" \t");
    if (first != std::string::npos && key.substr(first, key.find_last_not_of(" \t") + 1 - first) == field.key) return true;
  }
  return false;
}

void CheckWritten(const ProgramConfig& old, const ProgramConfig& written, const std::vector<std::string>& assignments) {
  for (const ConfigField& field : ConfigFields()) {
    if (!Assigned(field, assignments)) {
      FuzzCheck(FieldValue(written, field) == FieldValue(old, field), "a setting not named changed");
      continue;
    }
    ProgramConfig again = written;
    FuzzCheck(SetFieldValue(again, field, FieldValue(written, field)).empty() && again.bytes() == written.bytes(),
              "a setting written, set again as it lists, changed the record");
    if (field.kind == FieldKind::Colour) {
      std::string why;
      FuzzCheck(ParseColour(FieldValue(written, field), why) == written.Col(field.colour),
                "a colour written lists as words that read as another colour");
    }
  }
}

}  // namespace

// The input: a byte of choices (bit 0 --force, bit 1 no file there), the
// assignments one a line up to a NUL byte, then the file's bytes.
void FuzzSetupSet(FuzzBytes data) {
  FuzzInput in(data);
  const std::uint8_t choices = in.Byte();
  const bool force = (choices & 1) != 0, missing = (choices & 2) != 0;
  const std::vector<std::string> assignments = Assignments(in.Until('\0'));
  const std::filesystem::path file = ScratchDirectory() / "setup" / "ORV.CFG";
  std::filesystem::remove_all(file.parent_path());
  std::filesystem::create_directory(file.parent_path());
  if (!missing) WriteScratchFile("setup/ORV.CFG", in.Rest());
  const FileBytes before = ReadIfThere(file);

  std::vector<std::string> arguments{"--set"};
  if (force) arguments.push_back("--force");
  arguments.push_back("--");
  arguments.insert(arguments.end(), assignments.begin(), assignments.end());
  arguments.push_back(file.string());
  std::ostringstream out, err;
  const int code = RunSetupCommand(
      arguments, ScratchDirectory(), [](const SetupTarget&) -> int { throw FuzzFinding("the setup screen was started"); },
      out, err);
  const FileBytes after = ReadIfThere(file);

  const std::size_t size = before ? before->size() : ProgramConfig::kSize;
  const bool sizeTaken = size == ProgramConfig::kSize || (force && size > ProgramConfig::kSize);
  const ProgramConfig old = before && sizeTaken ? RecordOf(*before) : DefaultConfigFile().Record();
  for (const std::string& assignment : assignments) CheckAssignment(old, assignment);
  const std::optional<ProgramConfig> applied = assignments.empty() ? std::nullopt : Applied(old, assignments);
  if (!sizeTaken || !applied) {
    FuzzCheck(code != 0, "a file of a refused size or a refused assignment was reported as written");
    FuzzCheck(sizeTaken || code == kSetupUsageError, "a file of another size than ORV.CFG was not refused as such");
    FuzzCheck(after == before, "a refused command changed the file");
    return;
  }
  FuzzCheck(code == 0, "a command of taken assignments on a file of a taken size failed");
  FuzzCheck(after && after->size() == size, "the file written is not of the size it had");
  const ProgramConfig written = RecordOf(*after);
  FuzzCheck(written.bytes() == applied->bytes(), "the record written is not the one the assignments make");
  if (before) {
    FuzzCheck(std::equal(before->begin() + ProgramConfig::kSize, before->end(), after->begin() + ProgramConfig::kSize),
              "the bytes behind the record changed");
  }
  CheckWritten(old, written, assignments);
}

}  // namespace orv::fuzz
