// orv-console-probe: the terminal console on its own, for the real-terminal
// tests of its services. It shows a screen and acts on keys:
//   c  runs the program named by the arguments as a child, in /tmp, with
//      ORV_PROBE=child in its environment
//   p  hands a page with code page 437 text to the printer
//   q  ends
// Row 3 tells the outcome of the last command.
#include <iostream>
#include <string>

#include "platform/TerminalConsole.h"

namespace {

void WriteRow(orv::Frame& frame, int row, const std::string& text) {
  for (int col = 1; col <= orv::kScreenCols; ++col) {
    const std::size_t i = static_cast<std::size_t>(col - 1);
    frame.at(row, col) = {static_cast<std::uint8_t>(i < text.size() ? text[i] : ' '), 0x1F};
  }
}

std::string ChildOutcomeText(const orv::ChildOutcome& outcome) {
  if (!outcome.started) return "Child not started";
  return "Child ended with " + std::to_string(outcome.exitStatus);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto console = orv::TerminalConsole::Open({}, error);
  if (!console) {
    std::cerr << error << '\n';
    return 1;
  }
  orv::ChildProgram child{{argv + 1, argv + argc}, "/tmp", {{"ORV_PROBE", "child"}}, "Child banner \x10\r\n"};
  orv::Frame frame;
  for (int row = 1; row <= orv::kScreenRows; ++row) WriteRow(frame, row, "Probe row " + std::to_string(row));
  WriteRow(frame, 3, "Ready");
  for (;;) {
    console->Present(frame);
    const orv::Key key = console->ReadKey();
    if (key.ch == 'q') break;
    if (key.ch == 'c') WriteRow(frame, 3, ChildOutcomeText(console->RunChild(child)));
    if (key.ch == 'p') {
      const bool ready = console->PrinterReady();
      const bool printed = ready && console->Print("Probe page \x9B\xC4\r\n\x1A");
      WriteRow(frame, 3, std::string("Printer ready ") + (ready ? "yes" : "no") + ", printed " + (printed ? "yes" : "no"));
    }
  }
  console->Leave(nullptr);
  return 0;
}
