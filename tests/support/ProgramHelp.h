#pragma once
// The program's own help text, and ORV.HLP compiled from it beside the
// program, for tests that read the help the program ships with.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/TestBoard.h"
#include "tools/helpc/HelpCompiler.h"

namespace orv::test {

inline std::string ProgramHelpSource() {
  std::ifstream in(ORV_HELP_SOURCE, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> ProgramHelpFile() { return helpc::CompileHelp(ProgramHelpSource()); }

// ORV.HLP in the program's directory, which a test board's directory is.
inline void WriteProgramHelp(TestBoard& board) { board.WriteBytes("ORV.HLP", ProgramHelpFile()); }

}  // namespace orv::test
