#include "tools/setup/SetupFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>

#include "data/ProgramConfig.h"
#include "support/TempDir.h"
#include "tools/setup/DefaultConfig.h"

namespace orv::test {
namespace {

// The byte ranges of ORV.CFG the setup program sets.
bool Owned(std::size_t at) {
  // The value of each Colour is the offset of its byte in the file, which is why it can be
  // compared with a position.
  constexpr Colour kColours[] = {Colour::MainText,    Colour::Value,       Colour::Highlight,  Colour::Title,
                                 Colour::Counter,     Colour::MainFrame,   Colour::Shadow,     Colour::FieldActive,
                                 Colour::Border,      Colour::InfoText,    Colour::WindowTitle, Colour::WindowFrame,
                                 Colour::List,        Colour::DialogText,  Colour::Pointer,    Colour::ErrorTitle,
                                 Colour::ErrorFrame,  Colour::ErrorSpare,  Colour::ErrorText,  Colour::MenuFrame,
                                 Colour::MenuTitle,   Colour::MenuText,    Colour::MenuBar,    Colour::FlagText};
  for (Colour c : kColours) {
    if (at == static_cast<std::size_t>(c)) return true;
  }
  // The first range is 38 bytes: a length byte and 35 characters for the questionnaire path, then
  // two bytes for the upgrade level. The second is 1056 bytes: 32 flag descriptions, each a length
  // byte and 32 characters. Bytes 139 and 140 between them are foreign.
  return (at >= 101 && at < 139) || (at >= 141 && at < 1197);
}

// The file must have at least kSize bytes, as copy_n does not check; a longer tail is ignored.
ProgramConfig ReadConfig(const std::filesystem::path& file) {
  ProgramConfig config;
  const auto bytes = ReadBytes(file);
  std::copy_n(bytes.begin(), ProgramConfig::kSize, config.bytes().begin());
  return config;
}

TEST(DefaultConfig, ReadableColoursAndAllFlagDescriptions) {
  ProgramConfig config;
  WriteDefaultConfig(config);
  EXPECT_EQ(config.Col(Colour::MainText), 0x17);
  EXPECT_EQ(config.Col(Colour::Value), 0x1E);
  EXPECT_EQ(config.Col(Colour::Highlight), 0x30);
  EXPECT_EQ(config.Col(Colour::ErrorText), 0x4F);
  EXPECT_LE(config.Col(Colour::Border), 7);
  for (std::size_t at = 1198; at <= 1227; ++at) {
    // The border is a single colour number without a background, so the comparison below does not
    // apply to it.
    if (!Owned(at) || at == static_cast<std::size_t>(Colour::Border)) continue;
    const std::uint8_t attr = config.bytes()[at];
    // The low four bits are the text colour and bits 4 to 6 the background, with blink masked out.
    // 0x17 gives 7 against 1; equal values would hide the text.
    EXPECT_NE(attr & 0x0F, (attr >> 4) & 0x07) << "invisible text at " << at;
  }
  std::set<std::string> descriptions;
  for (int bank = 0; bank < 4; ++bank) {
    for (int bit = 1; bit <= 8; ++bit) descriptions.insert(config.FlagDescription(bank, bit));
  }
  // A set drops duplicates, so 32 entries mean that all 4 * 8 descriptions differ.
  EXPECT_EQ(descriptions.size(), 32U);
  EXPECT_FALSE(descriptions.contains(""));
  EXPECT_EQ(config.UpgradeLevel(), kDefaultUpgradeLevel);
  EXPECT_EQ(config.QuestionnaireFile(), kDefaultQuestionnaireFile);
}

TEST(WriteSetupFile, NewFile) {
  TempDir dir;
  const SetupResult result = WriteSetupFile(dir / "ORV.CFG", false);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.outcome, SetupOutcome::Written);
  ProgramConfig expected;
  WriteDefaultConfig(expected);
  const auto bytes = ReadBytes(dir / "ORV.CFG");
  // Comparing whole vectors also checks the length of the new file.
  EXPECT_EQ(bytes, std::vector<std::uint8_t>(expected.bytes().begin(), expected.bytes().end()));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file left";
}

TEST(WriteSetupFile, KeepsEveryByteItDoesNotOwn) {
  TempDir dir;
  std::vector<std::uint8_t> foreign(ProgramConfig::kSize);
  for (std::size_t i = 0; i < foreign.size(); ++i) foreign[i] = static_cast<std::uint8_t>(i * 7 + 1);
  foreign[101] = 35;  // an old questionnaire path
  WriteBytes(dir / "ORV.CFG", foreign);
  ::chmod((dir / "ORV.CFG").c_str(), 0600);
  ASSERT_EQ(WriteSetupFile(dir / "ORV.CFG", false).error, "");
  const auto bytes = ReadBytes(dir / "ORV.CFG");
  ASSERT_EQ(bytes.size(), foreign.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (!Owned(i)) {
      EXPECT_EQ(bytes[i], foreign[i]) << "byte " << i;
    }
  }
  const ProgramConfig config = ReadConfig(dir / "ORV.CFG");
  EXPECT_EQ(config.Col(Colour::MainText), 0x17);
  EXPECT_EQ(config.QuestionnaireFile(), kDefaultQuestionnaireFile);
  EXPECT_EQ(config.FlagDescription(3, 8), "Locked out");
  EXPECT_EQ(std::filesystem::status(dir / "ORV.CFG").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(WriteSetupFile, AFileOfAnotherSizeIsRefused) {
  TempDir dir;
  const std::vector<std::uint8_t> shortFile(50, 0xAB);
  WriteBytes(dir / "ORV.CFG", shortFile);
  EXPECT_NE(WriteSetupFile(dir / "ORV.CFG", false).error.find("is 50 bytes, not the 1728"), std::string::npos);
  EXPECT_EQ(ReadBytes(dir / "ORV.CFG"), shortFile);
}

TEST(WriteSetupFile, IfMissingLeavesAnExistingFileAlone) {
  TempDir dir;
  // Shorter than a config, so this also shows that an existing file is not even filled up.
  const std::vector<std::uint8_t> old(100, 0x55);
  WriteBytes(dir / "ORV.CFG", old);
  const SetupResult result = WriteSetupFile(dir / "ORV.CFG", true);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.outcome, SetupOutcome::LeftAlone);
  EXPECT_EQ(ReadBytes(dir / "ORV.CFG"), old);
  // With the same flag, a file that does not exist is still created in full.
  EXPECT_EQ(WriteSetupFile(dir / "NEW.CFG", true).outcome, SetupOutcome::Written);
  EXPECT_EQ(std::filesystem::file_size(dir / "NEW.CFG"), ProgramConfig::kSize);
}

TEST(WriteSetupFile, ReportsWhatCannotBeWritten) {
  TempDir dir;
  // The parent directory is missing, and that must end in an error.
  EXPECT_NE(WriteSetupFile(dir / "missing" / "ORV.CFG", false).error, "");
  // A directory now stands under the file's name, and the message has to say that this is the
  // trouble.
  std::filesystem::create_directory(dir / "ORV.CFG");
  EXPECT_NE(WriteSetupFile(dir / "ORV.CFG", false).error.find("not a regular file"), std::string::npos);
}

}  // namespace
}  // namespace orv::test
