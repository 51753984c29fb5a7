#pragma once
// The console on the real terminal (/dev/tty): raw input decoded into BIOS
// keys, the screen on the alternate screen through the presenter, the bell
// for the speaker, the print spooler for the printer. The terminal is given
// back on Leave, on destruction, around child programs and stops, and on
// every signal that ends the program. While the terminal is too small for
// the screen, keys typed are discarded.
#include <termios.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/Console.h"
#include "platform/KeyDecoder.h"
#include "platform/Presenter.h"
#include "platform/Printer.h"
#include "platform/TerminalOptions.h"

namespace orv {

class TerminalConsole final : public Console {
 public:
  // Takes over the terminal; throws std::runtime_error with a message when
  // there is none or it cannot position the cursor.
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
  void Suspend() override;
  WatchStart WatchDirectory(const std::filesystem::path& directory) override;

 private:
  void Enter();
  void Restore();
  void Repaint();
  void TakeWakeUps();
  void DropInputWhileHidden();
  bool KeyReady();
  class ConsoleWatch;
  enum class WithWatch { No, Yes };
  void Pump(int timeoutMs, WithWatch withWatch = WithWatch::No);
  void ReadInput();
  void Resized();
  void WriteAll(std::string_view bytes);

  int fd_ = -1;
  int wakePipe_[2] = {-1, -1};
  // The directory watch's descriptor while one lives, and whether it has
  // changes the last wait saw.
  int watchFd_ = -1;
  bool watchReady_ = false;
  termios saved_{};
  TerminalOptions options_;
  // What takes the terminal and gives it back (the signal handlers keep
  // copies).
  std::string enterBytes_;
  std::string restoreBytes_;
  bool monochrome_;
  bool linuxConsole_ = false;
  bool active_ = false;
  KeyDecoder decoder_;
  Presenter presenter_;
  Printer printer_;
  TerminalSize size_;
  std::optional<Frame> lastFrame_;
};

}  // namespace orv
