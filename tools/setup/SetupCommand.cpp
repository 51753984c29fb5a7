#include "tools/setup/SetupCommand.h"

#include "platform/AnswerOutput.h"
#include "tools/setup/ConfigKeys.h"
#include "tools/setup/DefaultConfig.h"
#include "tools/setup/SetupFile.h"

namespace orv {

namespace {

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
  err << "orv-setup: " << what << "\n" << SetupUsageText();
  return kSetupUsageError;
}

bool SetMode(Command& c, Mode mode) {
  if (c.mode != Mode::Screen && c.mode != mode) return false;
  c.mode = mode;
  return true;
}

// Reads the command; "" or what is wrong.
std::string ParseCommand(const std::vector<std::string>& arguments, Command& c) {
  bool keyWanted = false;
  for (const std::string& arg : arguments) {
    if (keyWanted) {
      c.key = arg;
      keyWanted = false;
      continue;
    }
    const auto mode = [&](Mode m) { return SetMode(c, m) ? "" : "'" + arg + "' does not go with the other options"; };
    std::string wrong;
    if (arg == "--list") wrong = mode(Mode::List);
    else if (arg == "--get") wrong = mode(Mode::Get), keyWanted = true;
    else if (arg == "--set") wrong = mode(Mode::Set);
    else if (arg == "--defaults") wrong = mode(Mode::Defaults);
    else if (arg == "--if-missing") wrong = mode(Mode::Defaults), c.ifMissing = true;
    else if (arg == "--force") c.force = true;
    else if (arg.starts_with("-")) wrong = "unknown option '" + arg + "'";
    else if (c.mode == Mode::Set && arg.find('=') != std::string::npos) c.assignments.push_back(arg);
    else if (c.file.empty()) c.file = arg;
    else wrong = "unexpected argument '" + arg + "'";
    if (!wrong.empty()) return wrong;
  }
  if (keyWanted) return "--get needs a KEY";
  if (c.mode == Mode::Set && c.assignments.empty()) return "--set needs at least one KEY=VALUE";
  return "";
}

// The file's bytes, or the defaults for a file that does not exist yet when
// `orNew` (a command that writes); 0, or the exit code with the message
// written when it cannot be read or is no ORV.CFG.
int Load(const SetupTarget& target, bool orNew, ConfigFile& config, std::ostream& err) {
  std::error_code ec;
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
    if (!std::filesystem::is_regular_file(target.file, ec)) {
      err << "orv-setup: cannot write " << target.file.string() << ": not a regular file\n";
      return kSetupFileError;
    }
  }
  ConfigFile config;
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
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    return WriteAnswer(out, SetupUsageText(), err, "orv-setup");
  }
  Command c;
  if (const std::string wrong = ParseCommand(arguments, c); !wrong.empty()) return Wrong(err, wrong);
  SetupTarget target = ChooseSetupTarget(c.file, places);
  target.longerFileTaken = c.force;
  ConfigFile config;
  switch (c.mode) {
    case Mode::Screen: return runScreen(target);
    case Mode::Defaults: return WriteDefaults(target, c.ifMissing, out, err);
    case Mode::List:
      if (const int refused = Load(target, false, config, err)) return refused;
      return WriteAnswer(out, ListFields(config.Record()), err, "orv-setup");
    case Mode::Get: {
      const ConfigField* field = FindConfigField(c.key);
      if (field == nullptr) return Wrong(err, "unknown key '" + c.key + "' (orv-setup --list shows the keys)");
      if (const int refused = Load(target, false, config, err)) return refused;
      return WriteAnswer(out, FieldValue(config.Record(), *field) + "\n", err, "orv-setup");
    }
    case Mode::Set: {
      std::error_code ec;
      const bool exists = std::filesystem::exists(std::filesystem::symlink_status(target.file, ec));
      if (const int refused = Load(target, true, config, err)) return refused;
      ProgramConfig record = config.Record();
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
