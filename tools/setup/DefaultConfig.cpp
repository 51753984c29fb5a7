#include "tools/setup/DefaultConfig.h"

#include <utility>

namespace orv {

namespace {

// Attribute bytes: foreground in the low nibble, background in the high one.
constexpr std::pair<Colour, std::uint8_t> kColours[] = {
    {Colour::MainText, 0x17},     // light grey on blue
    {Colour::Value, 0x1E},        // yellow on blue
    {Colour::Highlight, 0x30},    // black on cyan
    {Colour::Title, 0x1F},        // white on blue
    {Colour::Counter, 0x1F},      // white on blue
    {Colour::MainFrame, 0x1B},    // light cyan on blue
    {Colour::Shadow, 0x08},       // dark grey on black
    {Colour::FieldActive, 0x1E},  // yellow on blue
    {Colour::Border, 0x01},       // blue
    {Colour::InfoText, 0x30},     // black on cyan
    {Colour::WindowTitle, 0x1E},  // yellow on blue
    {Colour::WindowFrame, 0x3F},  // white on cyan
    {Colour::List, 0x70},         // black on light grey
    {Colour::DialogText, 0x30},   // black on cyan
    {Colour::Pointer, 0x3F},      // white on cyan
    {Colour::ErrorTitle, 0x4E},   // yellow on red
    {Colour::ErrorFrame, 0x4F},   // white on red
    {Colour::ErrorSpare, 0x4F},   // white on red
    {Colour::ErrorText, 0x4F},    // white on red
    {Colour::MenuFrame, 0x30},    // black on cyan
    {Colour::MenuTitle, 0x3F},    // white on cyan
    {Colour::MenuText, 0x30},     // black on cyan
    {Colour::MenuBar, 0x1E},      // yellow on blue
    {Colour::FlagText, 0x30},     // black on cyan
};

// Banks A..D, bits 1..8.
constexpr const char* kFlagDescriptions[4][8] = {
    {"Sysop area access", "Co-sysop", "Files: shareware", "Files: games", "Files: graphics",
     "Files: new uploads", "Messages: adult", "Messages: local chat"},
    {"FidoNet netmail", "Echomail areas", "Echomail: international", "Door games", "Chat with sysop",
     "QWK offline mail", "Extended download limit", "Subscriber (paid member)"},
    {"Verified voice number", "Verified postal address", "Beta testers", "Programmers' conference",
     "Amiga conference", "Atari conference", "Ham radio conference", "Nordic conference"},
    {"Newsletter by mail", "Local club member", "File contest entrant", "Restricted: no uploads",
     "Restricted: no messages", "Warned by sysop", "Awaiting validation", "Locked out"},
};

}  // namespace

void WriteDefaultConfig(ProgramConfig& config) {
  for (const auto& [colour, attr] : kColours) config.SetCol(colour, attr);
  for (int bank = 0; bank < 4; ++bank) {
    for (int bit = 1; bit <= 8; ++bit) config.SetFlagDescription(bank, bit, kFlagDescriptions[bank][bit - 1]);
  }
  config.SetUpgradeLevel(kDefaultUpgradeLevel);
  config.SetQuestionnaireFile(kDefaultQuestionnaireFile);
}

}  // namespace orv
