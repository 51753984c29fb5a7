#pragma once
// The setup screen: the fields of ORV.CFG edited in the program's own look
// (menus, dialogs, pick lists, F1 for help), every colour shown in the
// preview as it is changed. Esc leaves and, when something changed, asks
// whether to save; nothing is written without a change.
//
//   Menu           ↑ ↓ and ◄─┘, or the first letter; Esc leaves
//   Texts, level   typed in a field; ◄─┘ keeps, Esc takes it back
//   Colours        ↑ ↓ the colour, ← → the text colour, PgUp PgDn the
//                  background, B blink; ◄─┘ or Esc back to the menu
#include <filesystem>
#include <string>

#include "tools/setup/SetupFile.h"
#include "tools/setup/SetupTarget.h"
#include "tui/Tui.h"

namespace orv {

struct SetupScreenOutcome {
  bool saved = false;
  SaveResult result;  // when saved
};

// Runs the screen on the file's bytes; saving writes them through SaveConfig.
SetupScreenOutcome RunSetupScreen(Tui& ui, const SetupTarget& target, ConfigFile& file,
                                  const std::filesystem::path& helpFile);

// The screen on the terminal, with its messages on stdout and stderr
// afterwards; returns the exit code (2 without a terminal).
int RunSetupScreenOnTerminal(const SetupTarget& target);

}  // namespace orv
