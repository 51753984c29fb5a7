#pragma once
// The program's entry and exit: reading the configurations, the main
// screen, opening the board's data files, and the closing screen.
#include "session/Session.h"

namespace orv {

void StartUp(Session& s);
// ORV.CFG from the program's places; one missing or that cannot be opened
// ends the program with its fatal error box.
void ReadProgramConfig(Session& s);
void SetUpMainScreen(Session& s);
void ReadBoardConfig(Session& s);
// Closes the data files and draws the closing screen.
void ShowExitScreen(Session& s);
// "1 hour, 5 seconds" from an elapsed "hh:mm:ss", at most 30 characters.
std::string UsageTimeText(const std::string& elapsed);

}  // namespace orv
