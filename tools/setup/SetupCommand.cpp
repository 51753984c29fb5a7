/*
 * Runs orv-setup: reads the command line into one command, chooses the target file and carries out
 * the mode. The arguments are parsed in full before the file is chosen or touched. Listing and
 * getting load the record and print from it, while setting and writing defaults load it, change a
 * separate record, put that back into the loaded file and save it. Loading and saving return 0 for
 * success or an exit code after writing their message, and the screen mode is handed to the
 * caller's runner.
 */
#include "tools/setup/SetupCommand.h"

#include "platform/AnswerOutput.h"
#include "platform/CommandLineOptions.h"
#include "platform/ProgramVersion.h"
#include "tools/setup/ConfigKeys.h"
#include "tools/setup/DefaultConfig.h"
#include "tools/setup/SetupFile.h"

namespace orv {

namespace {

// Screen is both the mode of a bare command and the sign that no mode has been chosen yet.
enum class Mode { Screen, List, Get, Set, Defaults };

struct Command {
  Mode mode = Mode::Screen;
  bool ifMissing = false;
  bool force = false;
  std::string key;                       // --get
  std::vector<std::string> assignments;  // --set
  std::filesystem::path file;
};

int Wrong(std::ostream& err, const std::string& what) {
  return ReportUsageError(err, "orv-setup", what, kSetupUsageError);
}

// Asking for the same mode twice passes, which lets --defaults and --if-missing stand together in
// either order; --list after --get gives false.
bool SetMode(Command& c, Mode mode) {
  if (c.mode != Mode::Screen && c.mode != mode) return false;
  c.mode = mode;
  return true;
}

constexpr OptionName kOptions[] = {{.name = "list"},
                                   {.name = "get", .takesValue = true},
                                   {.name = "set"},
                                   {.name = "defaults"},
                                   {.name = "if-missing"},
                                   {.name = "force"}};

// The mode an option other than --force asks for (--if-missing goes with
// --defaults).
Mode ModeOf(std::string_view option) {
  if (option == "list") return Mode::List;
  if (option == "get") return Mode::Get;
  if (option == "set") return Mode::Set;
  // Reached by defaults and if-missing; a new entry in kOptions without a test above would also
  // end here.
  return Mode::Defaults;
}

// Reads the command; throws UsageError.
void ParseCommand(const std::vector<std::string>& arguments, Command& c) {
  for (ArgumentReader reader(arguments); !reader.Done();) {
    const ArgumentItem item = reader.Next(kOptions);
    if (item.option == nullptr) {
      // Order matters: KEY=VALUE counts as an assignment once --set has been read; before it, the
      // same text is taken as the file name.
      if (c.mode == Mode::Set && item.value.find('=') != std::string::npos) c.assignments.push_back(item.value);
      else if (c.file.empty() && !item.value.empty()) c.file = item.value;
      else throw UsageError("unexpected argument '" + item.value + "'");
      continue;
    }
    // Handled ahead of SetMode because it combines with each mode and must not choose one.
    if (item.Is("force")) {
      c.force = true;
      continue;
    }
    if (!SetMode(c, ModeOf(item.option->name))) {
      throw UsageError("--" + std::string(item.option->name) + " does not go with the other options");
    }
    if (item.Is("get")) c.key = item.value;
    if (item.Is("if-missing")) c.ifMissing = true;
  }
  if (c.mode == Mode::Set && c.assignments.empty()) throw UsageError("--set needs at least one KEY=VALUE");
}

// The file's bytes, or the defaults for a file that does not exist yet when
// `orNew` (a command that writes); 0, or the exit code with the message
// written when it cannot be read or is no ORV.CFG.
int Load(const SetupTarget& target, bool orNew, ConfigFile& config, std::ostream& err) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a link whose target is gone counts as existing and
  // is not taken for a new file.
  if (orNew && !std::filesystem::exists(std::filesystem::symlink_status(target.file, ec))) {
    config = DefaultConfigFile();
    return 0;
  }
  const ConfigRead read = ReadConfigFile(target.file, config, target.longerFileTaken);
  if (read.refusal == ReadRefusal::None) return 0;
  err << "orv-setup: " << read.why << (orNew ? "; nothing written" : "") << "\n";
  return read.refusal == ReadRefusal::WrongSize ? kSetupUsageError : kSetupFileError;
}

int Save(const SetupTarget& target, const ConfigFile& config, std::ostream& out, std::ostream& err) {
  const SaveResult saved = SaveConfig(target, config);
  if (!saved.error.empty()) {
    err << "orv-setup: " << saved.error << "\n";
    return kSetupFileError;
  }
  // A notice goes to the error stream but the save still counts as done, so the exit code stays 0.
  if (!saved.notice.empty()) err << "orv-setup: " << saved.notice << "\n";
  out << "Wrote " << saved.written.string() << "\n";
  return 0;
}

int WriteDefaults(const SetupTarget& target, bool ifMissing, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(target.file, ec))) {
    if (ifMissing) {
      out << target.file.string() << " exists; left unchanged\n";
      return 0;
    }
    // Unlike the test above, this one follows links: a link to a regular file passes, while a
    // directory or a dangling link is refused.
    if (!std::filesystem::is_regular_file(target.file, ec)) {
      err << "orv-setup: cannot write " << target.file.string() << ": not a regular file\n";
      return kSetupFileError;
    }
  }
  ConfigFile config;
  // An existing file is loaded rather than started afresh, because WriteDefaultConfig sets its own
  // fields and leaves the other bytes.
  if (const int refused = Load(target, true, config, err)) return refused;
  ProgramConfig record = config.Record();
  WriteDefaultConfig(record);
  config.SetRecord(record);
  return Save(target, config, out, err);
}

}  // namespace

std::string SetupUsageText() {
  return "usage: orv-setup [FILE]                       the setup screen\n"
         "       orv-setup --list [FILE]                every setting as key = value\n"
         "       orv-setup --get KEY [FILE]             one setting\n"
         "       orv-setup --set KEY=VALUE ... [FILE]   change settings, every other byte kept\n"
         "       orv-setup --defaults [--if-missing] [FILE]\n"
         "                                              write the default settings (with\n"
         "                                              --if-missing only when FILE is missing)\n"
         "A FILE of another size than ORV.CFG's 1728 bytes is refused; --force takes\n"
         "a longer one's first 1728 bytes and keeps the rest.\n"
         "FILE is ORV.CFG; without it, the one Orvane reads (see orv-setup(1)).\n";
}

int RunSetupCommand(const std::vector<std::string>& arguments, const ProgramFilePlaces& places,
                    const SetupScreenRunner& runScreen, std::ostream& out, std::ostream& err) {
  const ProgramAnswers answers{.program = "orv-setup",
                               .usage = SetupUsageText(),
                               .version = VersionLine("orv-setup (Orvane)"),
                               .usageErrorCode = kSetupUsageError};
  Command c;
  if (const auto end = AnswerOrRead(arguments, answers, [&] { ParseCommand(arguments, c); }, out, err)) return *end;
  SetupTarget target = ChooseSetupTarget(c.file, places);
  // Has to be set before Load, which passes it on to ReadConfigFile.
  target.longerFileTaken = c.force;
  ConfigFile config;
  switch (c.mode) {
    case Mode::Screen: return runScreen(target);
    case Mode::Defaults: return WriteDefaults(target, c.ifMissing, out, err);
    case Mode::List:
      if (const int refused = Load(target, false, config, err)) return refused;
      return WriteAnswer(out, ListFields(config.Record()), err, "orv-setup");
    case Mode::Get: {
      // The key is looked up first, so a misspelt one is reported without reading the file.
      const ConfigField* field = FindConfigField(c.key);
      if (field == nullptr) return Wrong(err, "unknown key '" + c.key + "' (orv-setup --list shows the keys)");
      if (const int refused = Load(target, false, config, err)) return refused;
      return WriteAnswer(out, FieldValue(config.Record(), *field) + "\n", err, "orv-setup");
    }
    case Mode::Set: {
      std::error_code ec;
      // Noted before Load, which fills in defaults for a missing file. Without it, setting a value
      // equal to its default would look like no change and the file would not be created.
      const bool exists = std::filesystem::exists(std::filesystem::symlink_status(target.file, ec));
      if (const int refused = Load(target, true, config, err)) return refused;
      ProgramConfig record = config.Record();
      // Assignments go into the separate record in order, so a later one for the same key wins,
      // and a refusal at the third leaves the file without the first two as well.
      for (const std::string& assignment : c.assignments) {
        if (const std::string why = ApplyAssignment(record, assignment); !why.empty()) {
          err << "orv-setup: " << why << "; nothing written\n";
          return kSetupUsageError;
        }
      }
      if (exists && record.bytes() == config.Record().bytes()) {
        out << target.file.string() << " already holds these settings; left unchanged\n";
        return 0;
      }
      config.SetRecord(record);
      return Save(target, config, out, err);
    }
  }
  return kSetupUsageError;
}

}  // namespace orv
