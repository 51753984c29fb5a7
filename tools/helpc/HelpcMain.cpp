// orv-helpc SOURCE OUTPUT: compiles a help source into ORV.HLP.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/CommandLineOptions.h"
#include "platform/ProgramVersion.h"
#include "tools/helpc/HelpCompiler.h"

namespace {

constexpr const char* kUsage =
    "usage: orv-helpc SOURCE OUTPUT\n"
    "Compiles the help source SOURCE (help/ORV.HLP.src, its markers explained at its\n"
    "top) into the help file OUTPUT (ORV.HLP).\n";

// SOURCE and OUTPUT; throws UsageError.
std::vector<std::string> ReadOperands(const std::vector<std::string>& arguments) {
  std::vector<std::string> operands;
  // Testing the count before the push keeps operands at two at the most, and a third argument is
  // reported by its own text.
  for (orv::ArgumentReader reader(arguments); !reader.Done();) {
    const orv::ArgumentItem item = reader.Next({});
    if (operands.size() == 2) throw orv::UsageError("unexpected argument '" + item.value + "'");
    operands.push_back(item.value);
  }
  if (operands.size() < 2) throw orv::UsageError(operands.empty() ? "SOURCE and OUTPUT are needed" : "OUTPUT is needed");
  return operands;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const orv::ProgramAnswers answers{
      .program = "orv-helpc", .usage = kUsage, .version = orv::VersionLine("orv-helpc (Orvane)")};
  std::vector<std::string> operands;
  // The lambda fills operands through its reference capture. A value in end is the exit code; the
  // indexing below relies on ReadOperands having run to its end, which leaves exactly two entries.
  if (const auto end = orv::AnswerOrRead(
          arguments, answers, [&] { operands = ReadOperands(arguments); }, std::cout, std::cerr)) {
    return *end;
  }
  const std::string& sourceFile = operands[0];
  const std::string& outputFile = operands[1];
  std::ifstream in(sourceFile, std::ios::binary);
  if (!in) {
    std::cerr << "orv-helpc: cannot read " << sourceFile << "\n";
    return 1;
  }
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::uint8_t> bytes;
  // Compiling before the output is opened means a refused source leaves an existing OUTPUT as it
  // was.
  try {
    bytes = orv::helpc::CompileHelp(source);
  } catch (const orv::helpc::HelpSourceError& e) {
    std::cerr << sourceFile << ", " << e.what() << "\n";
    return 1;
  }
  std::ofstream out(outputFile, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // close() flushes the buffer and sets the fail state when that goes wrong, so the test has to
  // come after it; a full disk may show up here first.
  out.close();
  if (!out) {
    std::cerr << "orv-helpc: cannot write " << outputFile << "\n";
    return 1;
  }
  return 0;
}
