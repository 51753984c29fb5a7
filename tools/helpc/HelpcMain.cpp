// orv-helpc SOURCE OUTPUT: compiles a help source into ORV.HLP.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/AnswerOutput.h"
#include "tools/helpc/HelpCompiler.h"

namespace {

// Reads the whole source, compiles it in memory and only then opens the output, so a source
// refused with HelpSourceError leaves an existing output file as it was. The exit status is 2 for
// a wrong number of arguments and 1 when reading, compiling or writing fails.
constexpr const char* kUsage =
    "usage: orv-helpc SOURCE OUTPUT\n"
    "Compiles the help source SOURCE (help/ORV.HLP.src, its markers explained at its\n"
    "top) into the help file OUTPUT (ORV.HLP).\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    return orv::WriteAnswer(std::cout, kUsage, std::cerr, "orv-helpc");
  }
  if (argc != 3) {
    std::cerr << kUsage;
    return 2;
  }
  // Binary mode hands the code page bytes over unchanged.
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "orv-helpc: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::uint8_t> bytes;
  try {
    bytes = orv::helpc::CompileHelp(source);
  } catch (const orv::helpc::HelpSourceError& e) {
    // The exception text starts with "line N: ", which completes the "file, line N: ..." form.
    std::cerr << argv[1] << ", " << e.what() << "\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the one check below covers a failed open, write or flush.
  out.close();
  if (!out) {
    std::cerr << "orv-helpc: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
