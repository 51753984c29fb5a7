#pragma once
// The console on the real terminal (/dev/tty): raw input decoded into BIOS
// keys, the screen on the alternate screen through the presenter, the bell
// for the speaker. The terminal is given back on Leave, on destruction and on
// termination and crash signals.
#include <termios.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/Console.h"
#include "platform/KeyDecoder.h"
#include "platform/Presenter.h"
#include "platform/TerminalOptions.h"

namespace orv {

class TerminalConsole final : public Console {
 public:
  // Takes over the terminal; throws std::runtime_error with a message when
  // there is none.
  explicit TerminalConsole(const TerminalOptions& options = {});
  // The same, with the message in `error` and nullptr instead of a throw.
  static std::unique_ptr<TerminalConsole> Open(const TerminalOptions& options, std::string& error);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void Present(const Frame& frame) override;
  bool KeyWaiting() override;
  Key ReadKey() override;
  void WaitForInput(int timeoutMs) override;
  ShiftState Shift() override;
  void Sound(Signal signal) override;
  ClockReading Now() override;
  bool Monochrome() const override { return monochrome_; }
  void Leave(const Frame* keep) override;
  ChildOutcome RunChild(const ChildProgram& program) override;
  bool PrinterReady() override;
  bool Print(std::string_view text) override;

  // Gives the terminal back for a child program (the command shell) and
  // takes it again afterwards, painting the last frame anew.
  void Suspend();
  void Resume();

 private:
  void Enter();
  void Restore();
  void Pump(int timeoutMs);
  void ReadInput();
  void Resized();
  void WriteAll(const std::string& bytes);

  int fd_ = -1;
  int resizePipe_[2] = {-1, -1};
  termios saved_{};
  TerminalOptions options_;
  bool monochrome_;
  bool linuxConsole_ = false;
  bool active_ = false;
  KeyDecoder decoder_;
  Presenter presenter_;
  TerminalSize size_;
  std::optional<Frame> lastFrame_;
};

}  // namespace orv
