// The program's own files: ORV.CFG (as the program reads it, as orv-setup
// rewrites it and lists its settings) and ORV.INI with its environment
// overrides.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/ProgramConfig.h"
#include "data/Settings.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/RecordChecks.h"
#include "tools/setup/ConfigKeys.h"
#include "tools/setup/DefaultConfig.h"

namespace orv::fuzz {

namespace {

// What orv-setup writes depends on the old file only in the bytes it keeps.
void CheckSetupRewrite(const ProgramConfig& old) {
  ProgramConfig rewritten = old, fresh;
  WriteDefaultConfig(rewritten);
  WriteDefaultConfig(fresh);
  for (std::size_t i = 0; i < ProgramConfig::kSize; ++i) {
    FuzzCheck(rewritten.bytes()[i] == fresh.bytes()[i] || rewritten.bytes()[i] == old.bytes()[i],
              "orv-setup wrote a byte that is neither its own nor the old one");
  }
  FuzzCheck(rewritten.QuestionnaireFile() == fresh.QuestionnaireFile() &&
                rewritten.UpgradeLevel() == fresh.UpgradeLevel(),
            "orv-setup's settings depend on the old file");
  for (int bank = 0; bank < 4; ++bank) {
    for (int bit = 1; bit <= 8; ++bit) {
      FuzzCheck(rewritten.FlagDescription(bank, bit) == fresh.FlagDescription(bank, bit),
                "orv-setup's flag descriptions depend on the old file");
    }
  }
}

// orv-setup's list of the settings, given back to it, is taken whole and
// reads the same.
void CheckSettingsList(const ProgramConfig& config) {
  const std::string list = ListFields(config);
  ProgramConfig again = config;
  std::istringstream lines(list);
  for (std::string line; std::getline(lines, line);) {
    FuzzCheck(ApplyAssignment(again, line).empty(), "orv-setup refuses a line of its own list");
  }
  FuzzCheck(ListFields(again) == list, "orv-setup's list set back reads differently");
}

void CheckConfig(int, const ProgramConfig& config) {
  CheckText(config, &ProgramConfig::QuestionnaireFile, &ProgramConfig::SetQuestionnaireFile,
            ProgramConfig::kQuestionnaireMax);
  CheckNumber(config, &ProgramConfig::UpgradeLevel, &ProgramConfig::SetUpgradeLevel);
  for (int bank = 0; bank < 4; ++bank) {
    for (int bit = 1; bit <= 8; ++bit) {
      const std::string text = config.FlagDescription(bank, bit);
      FuzzCheck(text.size() <= ProgramConfig::kFlagDescriptionMax, "a flag description is longer than its field");
      FuzzCheck(FlagDescriptionLine(config, bank, bit).size() == 3 + ProgramConfig::kFlagDescriptionMax,
                "a flag description line is not 35 characters");
      ProgramConfig copy = config;
      copy.SetFlagDescription(bank, bit, text);
      FuzzCheck(copy.FlagDescription(bank, bit) == text, "a flag description stored back reads differently");
    }
  }
  CheckSetupRewrite(config);
  CheckSettingsList(config);
}

// An environment variable set (or unset) for one run, as it was afterwards.
class EnvironmentValue {
 public:
  EnvironmentValue(const char* variable, bool given, const std::string& value) : variable_(variable) {
    if (const char* old = std::getenv(variable)) old_ = old;
    Set(given ? std::optional<std::string>(value) : std::nullopt);
  }
  EnvironmentValue(const EnvironmentValue&) = delete;
  EnvironmentValue& operator=(const EnvironmentValue&) = delete;
  ~EnvironmentValue() { Set(old_); }

 private:
  void Set(const std::optional<std::string>& value) const {
    if (value) ::setenv(variable_, value->c_str(), 1);
    else ::unsetenv(variable_);
  }
  const char* variable_;
  std::optional<std::string> old_;
};

bool PrintableOnTerminal(const std::string& message) {
  return std::none_of(message.begin(), message.end(), [](char c) {
    return c != '\n' && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F);
  });
}

}  // namespace

// Only record 0 of ORV.CFG is read, as the program reads it: a short file
// ends the program.
void FuzzProgramConfig(FuzzBytes data) {
  if (const std::optional<ProgramConfig> config = ReadRecordZero<ProgramConfig>("ORV.CFG", data)) {
    CheckConfig(0, *config);
  }
}

// The bytes up to the first NUL are ORV.INI; the next two parts, when
// there, are the values of ORV_SOUND and ORV_ESC_DELAY.
void FuzzSettings(FuzzBytes data) {
  FuzzInput in(data);
  const std::string file = in.Until('\0');
  const bool soundGiven = !in.AtEnd();
  const std::string sound = in.Until('\0');
  const bool delayGiven = !in.AtEnd();
  const std::string delay = in.Until('\0');
  WriteScratchFile("ORV.INI", FuzzBytes(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
  const EnvironmentValue soundVariable("ORV_SOUND", soundGiven, sound);
  const EnvironmentValue delayVariable("ORV_ESC_DELAY", delayGiven, delay);

  std::vector<IgnoredSetting> ignored;
  const Settings settings = ReadSettings(ScratchDirectory(), ignored);
  FuzzCheck(settings.escDelayMs >= 0 && settings.escDelayMs <= 9999, "the Esc delay is out of range");
  FuzzCheck(settings.newUserPassword.size() <= 15 &&
                std::all_of(settings.newUserPassword.begin(), settings.newUserPassword.end(),
                            [](char c) { return c >= 32 && c <= 126; }),
            "the new users' password does not fit the password field");
  FuzzCheck(PrintableOnTerminal(IgnoredSettingsMessage(ignored)), "the settings message holds control characters");
  for (const std::optional<ValidationPreset>& preset : settings.validationPresets) {
    if (!preset) continue;
    FuzzCheck(!preset->name.empty() && preset->name.size() <= ValidationPreset::kMaxNameLength &&
                  PrintableOnTerminal(preset->name),
              "a validation preset's name does not fit its menu");
    // What the menu shows of a preset reads back as the same preset.
    FuzzCheck(ParseValidationPreset(preset->name + ": " + preset->Description()) == preset,
              "a validation preset does not read back as the menu shows it");
  }
}

}  // namespace orv::fuzz
