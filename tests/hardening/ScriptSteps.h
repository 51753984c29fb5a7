#pragma once
// The steps of a scripted session in a child process: keys, texts typed,
// what the screen must show, and steps taken together.
#include <string>
#include <vector>

#include "hardening/ChildSession.h"
#include "support/Keys.h"
#include "support/Screens.h"

namespace orv::test::damaged {

inline Step Press(Key key) {
  return [key](Script& s) { s.console.Press(key); };
}
inline Step Typed(std::string text) {
  return [text](Script& s) { s.console.Type(text); };
}
// The screen, when the program next waits for a key, shows the text.
inline Step Sees(std::string text) {
  return [text](Script& s) {
    s.console.Then([&s, text](const Frame& f) {
      if (ScreenText(f).find(text) == std::string::npos) {
        s.misses.push_back("the screen does not show \"" + text + "\":\n" + ScreenText(f));
      }
    });
  };
}

inline Step Steps(std::vector<Step> steps) {
  return [steps](Script& s) {
    for (const auto& step : steps) step(s);
  };
}

inline const Step kEnter = Press(kEnterKey), kEsc = Press(kEscKey);
inline Step Extended(std::uint8_t scanCode) { return Press(Ext(scanCode)); }
inline Step Alt(char letter) { return Extended(scan::AltLetter(letter)); }

}  // namespace orv::test::damaged
