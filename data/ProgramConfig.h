#pragma once
// ORV.CFG: the program's colours, the questionnaire path, the upgrade level
// and the descriptions of the 32 flags, one 1728-byte record. Bytes no field
// owns belong to the setup program and are kept.
#include <array>
#include <cstdint>
#include <string>

namespace orv {

// Offsets of the one-byte colour fields.
enum class Colour : std::size_t {
  MainText = 1198,
  Value = 1199,
  Highlight = 1200,
  Title = 1201,
  Counter = 1202,
  MainFrame = 1203,
  Shadow = 1204,
  FieldActive = 1209,
  Border = 1210,
  InfoText = 1211,
  WindowTitle = 1212,
  WindowFrame = 1213,
  List = 1214,
  DialogText = 1215,
  Pointer = 1216,
  ErrorTitle = 1217,
  ErrorFrame = 1218,
  ErrorSpare = 1219,
  ErrorText = 1220,
  MenuFrame = 1223,
  MenuTitle = 1224,
  MenuText = 1225,
  MenuBar = 1226,
  FlagText = 1227,
};

class ProgramConfig {
 public:
  static constexpr std::size_t kSize = 1728;
  static constexpr std::size_t kQuestionnaireAt = 101, kQuestionnaireMax = 35, kUpgradeLevelAt = 137,
                               kFlagDescriptionsAt = 141, kFlagDescriptionMax = 32;
  using Bytes = std::array<std::uint8_t, kSize>;

  ProgramConfig() { bytes_.fill(0); }
  const Bytes& bytes() const { return bytes_; }
  Bytes& bytes() { return bytes_; }

  std::uint8_t Col(Colour c) const { return bytes_[static_cast<std::size_t>(c)]; }
  void SetCol(Colour c, std::uint8_t attr) { bytes_[static_cast<std::size_t>(c)] = attr; }

  std::string QuestionnaireFile() const;
  void SetQuestionnaireFile(const std::string& path);
  std::uint16_t UpgradeLevel() const;
  void SetUpgradeLevel(std::uint16_t level);
  // bank 0..3 = A..D, bit 1..8
  std::string FlagDescription(int bank, int bit) const;
  void SetFlagDescription(int bank, int bit, const std::string& text);

  // Where a flag's description lies (its length byte).
  static std::size_t FlagDescriptionAt(int bank, int bit);

 private:
  Bytes bytes_;
};

// The line that shows a flag's description: bank letter, bit number, a blank
// and the description right-aligned in 32 characters behind "·" (FAh).
std::string FlagDescriptionLine(const ProgramConfig& config, int bank, int bit);

}  // namespace orv
