#pragma once
// The printer is the system's print spooler: a command (lp, lpr, or one the
// sysop names) that takes the text to print on its standard input.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// How long a spooler may take to read the text and end.
inline constexpr std::chrono::milliseconds kSpoolerPatience{5000};

class Printer {
 public:
  // An empty command means the spooler found on PATH: lp, else lpr.
  explicit Printer(std::vector<std::string> command, std::chrono::milliseconds patience = kSpoolerPatience);

  // The command's program can be run.
  bool Ready() const;
  // Hands the text (code page bytes) to the spooler as UTF-8; true when the
  // spooler took it all and ended with exit code 0 within the patience. A
  // spooler that did not, or that `giveUp` (asked every few milliseconds
  // meanwhile) gave up on, is ended, and the print failed.
  bool Print(std::string_view text, const std::function<bool()>& giveUp = {}) const;

 private:
  std::vector<std::string> Command() const;

  std::vector<std::string> configured_;
  std::chrono::milliseconds patience_;
};

}  // namespace orv
