// orv-maint: the maintenance passes and the board check from the command
// line, with ORV.CFG found in the places of platform/ProgramFiles.h.
#include <iostream>
#include <string>
#include <vector>

#include "maint/MaintProgram.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return orv::RunMaint(arguments, orv::ProgramFilePlaces::OfThisProgram(), std::cout, std::cerr);
}
