#pragma once
// The console under orv-maint's session: no terminal is taken and nothing
// is shown. The passes show their progress and notices through their views
// (MaintViews), not through it; what remains is the session's own error
// handling, whose numbered box is drawn into the cell screen only, answered
// at once as with Enter, and whose message then goes to stderr as orv's does.
#include "platform/Console.h"

namespace orv {

class NoScreenConsole final : public Console {
 public:
  void Present(const Frame&) override {}
  bool KeyWaiting() override { return true; }
  Key ReadKey() override { return Key{.ch = 13, .scan = 0x1C}; }
  void WaitForInput(int) override {}
  ShiftState Shift() override { return {}; }
  void Sound(Signal) override {}
  ClockReading Now() override;
  bool Monochrome() const override { return true; }
  void Leave(const Frame*) override {}
  ChildOutcome RunChild(const ChildProgram&) override { return {}; }
  void Suspend() override {}
  bool PrinterReady() override { return false; }
  bool Print(std::string_view) override { return false; }
  WatchStart WatchDirectory(const std::filesystem::path&) override;
};

}  // namespace orv
