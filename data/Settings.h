#pragma once
// The program's own settings beyond ORV.CFG (whose layout belongs to the
// board's setup program): ORV.INI (found as platform/ProgramFiles.h says), lines of key = value,
// '#' or ';' starting a comment. Environment variables override the file.
// Lines not understood and values out of range leave the setting as it was
// and are named at start-up, as is anything but a plain file under the name.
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
//   read_only = on | off                       the board's files opened for reading only and
//                                              nothing written anywhere (also orv --read-only)
//   list_encoding = cp437 | utf-8              the user list file: code page bytes with CR LF
//                                              and a closing 1Ah, or UTF-8 with LF alone
//   validate_1 = Regular: level 20, +A1, -D8, limits
//     ... validate_9                           the presets of Alt-V (data/ValidationPreset.h)
//   mouse = on | off            ORV_MOUSE      the terminal asked for mouse clicks and the wheel
//                                              (off: no mouse mode is asked at all)
//   backups = 2                                the pairs a pack or sort replaced kept as
//                                              USERS.BK1 / LASTREAD.BK1 ... (0 to 9; 0 keeps
//                                              none), for orv-maint restore and the undo item
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/ValidationPreset.h"
#include "platform/ProgramFiles.h"

namespace orv {

// How the user list file is written.
enum class ListEncoding { CodePage, Utf8 };

struct Settings {
  bool sound = true;
  int escDelayMs = 40;
  std::string newUserPassword;  // empty: none set
  std::vector<std::string> printerCommand;  // empty: the system's spooler
  bool auditLog = true;                     // ORV.LOG in the board directory
  bool readOnly = false;                    // nothing written anywhere
  ListEncoding listEncoding = ListEncoding::CodePage;
  std::array<std::optional<ValidationPreset>, 9> validationPresets;  // validate_1 .. validate_9
  bool mouse = false;                       // clicks and the wheel taken
  int backups = 2;                          // generations of the pair kept by a pass
};

// A line of ORV.INI, or an environment override, that was not understood or
// whose value is out of range; the setting keeps its earlier value.
struct IgnoredSetting {
  std::string where;  // "FILE line N", the variable's name, or FILE when it cannot be read
  std::string text;   // what was ignored, made safe to print; a password is not shown
  bool operator==(const IgnoredSetting&) const = default;
};

// ORV.INI is the first found of the program's places.
Settings ReadSettings(const ProgramFilePlaces& places, std::vector<IgnoredSetting>& ignored);
// Applies one key = value line; false when the line means nothing.
bool ApplySettingLine(Settings& settings, const std::string& line);
// One message naming everything ignored, for stderr at start-up; empty when
// nothing was.
std::string IgnoredSettingsMessage(const std::vector<IgnoredSetting>& ignored);

}  // namespace orv
