#pragma once
// A console for the targets that drive a screen: it shows nothing, its
// clock stands still, and it types the keys it was given, then Esc. A
// screen that still waits after a run of Esc keys is a finding (it would
// never give the sysop his way out).
#include <deque>

#include "platform/Console.h"

namespace orv::fuzz {

class FuzzConsole : public Console {
 public:
  explicit FuzzConsole(std::deque<Key> keys, bool monochrome = false) : keys_(std::move(keys)), monochrome_(monochrome) {}

  void Present(const Frame&) override {}
  bool KeyWaiting() override { return !keys_.empty(); }
  Key ReadKey() override;
  void WaitForInput(int) override {}
  ShiftState Shift() override { return {}; }
  void Sound(Signal) override {}
  ClockReading Now() override { return {}; }
  bool Monochrome() const override { return monochrome_; }
  void Leave(const Frame*) override {}
  ChildOutcome RunChild(const ChildProgram&) override { return {}; }
  void Suspend() override {}
  bool PrinterReady() override { return false; }
  bool Print(std::string_view) override { return false; }
  WatchStart WatchDirectory(const std::filesystem::path&) override { return {nullptr, "not watched", {}}; }

 private:
  std::deque<Key> keys_;
  bool monochrome_;
  int escapes_ = 0;
};

}  // namespace orv::fuzz
