#pragma once
// The program's own settings beyond ORV.CFG (whose layout belongs to the
// board's setup program): ORV.INI beside the program, lines of key = value,
// '#' or ';' starting a comment. Environment variables override the file.
//
//   sound = on | off            ORV_SOUND      the bell for beeps and errors
//   esc_delay_ms = 40           ORV_ESC_DELAY  how long ESC waits for an Alt key
//   new_user_password = TEXT                   the password a newly added user gets: at
//                                              most 15 printable ASCII characters; when
//                                              it is not set, every new user gets a fresh
//                                              random password of eight letters and digits
//   printer_command = lp -d laser              the print spooler that takes the text on its
//                                              input: words split at blanks, run without a
//                                              shell; unset: lp, or lpr where there is no lp
#include <filesystem>
#include <string>
#include <vector>

namespace orv {

struct Settings {
  bool sound = true;
  int escDelayMs = 40;
  std::string newUserPassword;  // empty: none set
  std::vector<std::string> printerCommand;  // empty: the system's spooler
};

Settings ReadSettings(const std::filesystem::path& programDirectory);
// Applies one key = value line; false when the line means nothing.
bool ApplySettingLine(Settings& settings, const std::string& line);

}  // namespace orv
