// orv-setup: the settings of ORV.CFG on a setup screen, or listed and set
// from the command line (tools/setup/SetupCommand.h).
#include <iostream>
#include <string>
#include <vector>

#include "platform/ProgramFiles.h"
#include "tools/setup/SetupCommand.h"
#include "tools/setup/SetupScreen.h"

int main(int argc, char** argv) {
  return orv::RunSetupCommand({argv + 1, argv + argc}, orv::ProgramFilePlaces::OfThisProgram(),
                              orv::RunSetupScreenOnTerminal, std::cout, std::cerr);
}
