#pragma once
// Script pieces for the windows opened from the viewer.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/ScriptedConsole.h"
#include "support/Keys.h"
#include "support/Screens.h"

namespace orv::test {


// Goes on with the script after a key that calls up help. A test board has
// no ORV.HLP, so the help viewer must show its error box, which waits for
// Enter or Esc; the script closes it. The rest is added when help has been
// called, so it must hold the whole remainder of the script. The empty check
// keeps its keys apart from the keyboard flush after help.
inline void ContinueAfterHelp(ScriptedConsole& console, std::function<void(ScriptedConsole&)> rest) {
  console.Then([&console, rest](const Frame& f) {
    EXPECT_NE(ScreenText(f).find("HELP Error"), std::string::npos) << "help was not called";
    console.Press(kEscKey);
    console.Then([](const Frame&) {});
    rest(console);
  });
}

// Makes a file look old, so that a test can tell whether it was written.
inline std::filesystem::file_time_type MakeOld(const std::filesystem::path& file) {
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
  std::filesystem::last_write_time(file, old);
  return std::filesystem::last_write_time(file);
}

}  // namespace orv::test
