#pragma once
// How the terminal console behaves.
#include <string>
#include <vector>

namespace orv {

struct TerminalOptions {
  // How long an ESC may wait for the key it makes an Alt key.
  int escDelayMs = 40;
  // The bell for beeps and error signals; key clicks are always silent.
  bool sound = true;
  // Input bytes 80h..FFh are Alt keys (8-bit meta) instead of UTF-8.
  bool eightBitMeta = false;
  // The terminal is asked for mouse button reports (which takes its own
  // selection from it; Shift still selects in most terminals).
  bool mouse = false;
  // The print spooler and its arguments; empty: lp, or lpr where there is no lp.
  std::vector<std::string> printerCommand;
};

}  // namespace orv
