// orv: the program on the terminal, with the board in the current directory,
// ORV.HLP beside the program file and ORV.CFG and ORV.INI found in the places
// of platform/ProgramFiles.h.
#include <exception>
#include <filesystem>
#include <iostream>
#include <vector>

#include "data/Settings.h"
#include "platform/DosName.h"
#include "platform/ProgramFiles.h"
#include "platform/TerminalConsole.h"
#include "shell/CommandLine.h"
#include "shell/Program.h"

int main(int argc, char** argv) {
  const orv::CommandLine line =
      orv::ReadCommandLine({argv + 1, argv + argc}, orv::ProgramDirectoryPath(), std::cout, std::cerr);
  if (line.exitCode) return *line.exitCode;
  const orv::ProgramFilePlaces places = orv::ProgramFilePlaces::OfThisProgram();
  // Said before the terminal is taken, so that it stays on the ordinary
  // screen above the closing screen and in any log of stderr.
  std::vector<orv::IgnoredSetting> ignored;
  orv::Settings settings = orv::ReadSettings(places, ignored);
  settings.readOnly = settings.readOnly || line.readOnly;
  std::cerr << orv::IgnoredSettingsMessage(ignored);
  orv::TerminalOptions options;
  options.escDelayMs = settings.escDelayMs;
  options.sound = settings.sound;
  options.printerCommand = settings.printerCommand;
  options.mouse = settings.mouse;
  std::string error;
  auto console = orv::TerminalConsole::Open(options, error);
  if (!console) {
    std::cerr << "orv: " << error << '\n';
    return 1;
  }
  try {
    return orv::RunOrvane(*console, settings, places, std::filesystem::current_path(), std::cerr);
  } catch (const std::exception& e) {
    console->Leave(nullptr);
    std::cerr << "orv: " << e.what() << '\n';
    return 1;
  }
}
