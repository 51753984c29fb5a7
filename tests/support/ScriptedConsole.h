#pragma once
// A console for tests: keys come from a script, the clock is fixed, sounds
// are recorded, and checks in the script look at the screen at the moment
// the program waits for input. A script that runs dry while the program
// waits for a key fails instead of hanging.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Console.h"

namespace orv {

class ScriptExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptedConsole : public Console {
 public:
  using Check = std::function<void(const Frame&)>;

  // Script building.
  ScriptedConsole& Press(Key key);
  ScriptedConsole& Type(const std::string& text);  // ordinary characters
  ScriptedConsole& Paste(const std::string& text);  // characters the terminal pasted
  // A click of the left button on a cell of the screen: its press and its
  // release, as a terminal reports them.
  ScriptedConsole& Click(int row, int column);
  ScriptedConsole& Hold(ShiftState shift);
  ScriptedConsole& Then(Check check);
  // Another program changes the board: `write` changes the files, then the
  // directory watch reports the names. The step runs when the program next
  // waits (between two waits of the viewer, or under an open window).
  ScriptedConsole& Change(std::vector<std::string> names, std::function<void()> write);

  // How the directory watch starts: no watch, with the system's reason, or
  // on a network file system of this kind.
  void SetWatchFailure(std::string failure) { watchFailure_ = std::move(failure); }
  void SetNetworkFileSystem(std::string kind) { networkFileSystem_ = std::move(kind); }
  // Another program's write just before the watch begins, which the watch
  // therefore never reports.
  void BeforeWatch(std::function<void()> write) { beforeWatch_ = std::move(write); }
  // Directory watches begun.
  int watches() const { return watches_; }

  // What a child program does in place of running (a test's stand-in); it
  // returns the outcome the program sees.
  using ChildStandIn = std::function<ChildOutcome(const ChildProgram&)>;
  void SetChild(ChildStandIn child) { child_ = std::move(child); }
  void SetPrinterReady(bool ready) { printerReady_ = ready; }

  void SetNow(const ClockReading& now) { now_ = now; }
  void SetMonochrome(bool mono) { monochrome_ = mono; }

  const Frame& lastFrame() const { return last_; }
  const std::vector<Signal>& sounds() const { return sounds_; }
  bool left() const { return left_; }
  const Frame& keptFrame() const { return kept_; }
  int presents() const { return presents_; }
  const std::vector<ChildProgram>& children() const { return children_; }
  const std::string& printed() const { return printed_; }
  int suspends() const { return suspends_; }
  bool scriptDone() const { return script_.empty(); }

  void Present(const Frame& frame) override;
  bool KeyWaiting() override;
  Key ReadKey() override;
  void WaitForInput(int timeoutMs) override;
  ShiftState Shift() override { return shift_; }
  void Sound(Signal signal) override { sounds_.push_back(signal); }
  ClockReading Now() override { return now_; }
  bool Monochrome() const override { return monochrome_; }
  void Leave(const Frame* keep) override;
  ChildOutcome RunChild(const ChildProgram& program) override;
  bool PrinterReady() override { return printerReady_; }
  bool Print(std::string_view text) override;
  void Suspend() override { ++suspends_; }
  WatchStart WatchDirectory(const std::filesystem::path& directory) override;

 private:
  struct Step {
    enum Kind { KeyStep, ShiftStep, CheckStep, ChangeStep } kind;
    Key key{};
    ShiftState shift{};
    Check check;
    std::vector<std::string> names{};
    std::function<void()> write{};
  };
  class Watch;
  void RunNonKeySteps();
  void RunStep(Step& step);
  [[noreturn]] void Exhausted() const;

  std::deque<Step> script_;
  Frame last_{};
  Frame kept_{};
  ShiftState shift_{};
  ClockReading now_{2026, 12, 20, 0, 12, 0, 0, 0};
  std::vector<Signal> sounds_;
  ChildStandIn child_;
  std::vector<ChildProgram> children_;
  bool printerReady_ = true;
  std::string printed_;
  bool monochrome_ = false;
  bool left_ = false;
  int presents_ = 0;
  int suspends_ = 0;
  FileChanges changes_;
  std::string watchFailure_;
  std::string networkFileSystem_;
  std::function<void()> beforeWatch_;
  int watches_ = 0;
};

// The scan code a PC keyboard gives an ordinary character (US layout).
std::uint8_t ScanCodeOfChar(std::uint8_t ch);

// One screen row as text (code page bytes), columns 1..80.
std::string RowText(const Frame& frame, int row);

}  // namespace orv
