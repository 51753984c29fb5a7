/*
 * Gets and sets the configuration's fields at fixed offsets in its record, and builds the line
 * that shows a flag.
 */
#include "data/ProgramConfig.h"

#include "data/FieldCodec.h"

namespace orv {

std::string ProgramConfig::QuestionnaireFile() const { return GetText(bytes_, kQuestionnaireAt, kQuestionnaireMax); }
void ProgramConfig::SetQuestionnaireFile(const std::string& path) {
  PutText(bytes_, kQuestionnaireAt, kQuestionnaireMax, path);
}
std::uint16_t ProgramConfig::UpgradeLevel() const { return GetU16(bytes_, kUpgradeLevelAt); }
void ProgramConfig::SetUpgradeLevel(std::uint16_t level) { PutU16(bytes_, kUpgradeLevelAt, level); }

std::size_t ProgramConfig::FlagDescriptionAt(int bank, int bit) {
  // A description takes 33 bytes with its length byte, and a bank of eight takes 264. Bank 1, bit
  // 3 lies at 141 + 264 + 66 = 471; the last one ends at 1196, before the colours at 1198.
  return kFlagDescriptionsAt + 264 * static_cast<std::size_t>(bank) + 33 * static_cast<std::size_t>(bit - 1);
}
std::string ProgramConfig::FlagDescription(int bank, int bit) const {
  return GetText(bytes_, FlagDescriptionAt(bank, bit), kFlagDescriptionMax);
}
void ProgramConfig::SetFlagDescription(int bank, int bit, const std::string& text) {
  PutText(bytes_, FlagDescriptionAt(bank, bit), kFlagDescriptionMax, text);
}

std::string FlagDescriptionLine(const ProgramConfig& config, int bank, int bit) {
  std::string line;
  line += static_cast<char>('A' + bank);
  line += static_cast<char>('0' + bit);
  line += ' ';
  const std::string text = config.FlagDescription(bank, bit);
  // GetText gives at most 32 characters, so the subtraction cannot wrap; 10 characters get 22
  // fillers.
  line += std::string(32 - text.size(), static_cast<char>(0xFA));
  line += text;
  return line;
}

}  // namespace orv
