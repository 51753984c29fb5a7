/*
 * Settings are built in layers: the defaults of the struct, then the lines of ORV.INI, then three
 * environment variables. File lines and variables both go through ApplySettingLine, which splits
 * at the '=' and gives the value to the parser for its key. A parser stores its result only once
 * the value has passed, so a rejected line leaves the earlier value standing and the last valid
 * one wins. What was rejected collects in a list that IgnoredSettingsMessage turns into one text.
 */
#include "data/Settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/DosName.h"

namespace orv {

namespace {

// '\r' counts as blank, so lines ending in CR LF read like those ending in LF. A text of blanks
// alone gives an empty string.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The words are compared exactly: "On" is refused.
bool ParseSwitch(const std::string& value, bool& out) {
  if (value == "on" || value == "yes" || value == "1") out = true;
  else if (value == "off" || value == "no" || value == "0") out = false;
  else return false;
  return true;
}

bool ParseDelay(const std::string& value, int& out) {
  // Four digits at most keep the value within 0 to 9999, so stoi cannot overflow. The empty text
  // needs its own test, because all_of accepts an empty range and stoi would then throw.
  if (value.empty() || value.size() > 4 || !std::all_of(value.begin(), value.end(), ::isdigit)) return false;
  out = std::stoi(value);
  return true;
}

// One digit: the generations a pass keeps (replacement/PassGenerations.h).
bool ParseBackups(const std::string& value, int& out) {
  // The length is tested first, so value[0] exists, and "10" is refused instead of being read as
  // 1.
  if (value.size() != 1 || !std::isdigit(static_cast<unsigned char>(value[0]))) return false;
  out = value[0] - '0';
  return true;
}

// The password field takes at most 15 characters of printable ASCII.
bool ParsePassword(const std::string& value, std::string& out) {
  // An empty value passes and clears the password, which means none is set. Bytes above 126 are
  // refused whether char is signed (negative, so below 32) or not.
  if (value.size() > 15 || !std::all_of(value.begin(), value.end(), [](char c) { return c >= 32 && c <= 126; })) {
    return false;
  }
  out = value;
  return true;
}

bool ParseListEncoding(const std::string& value, ListEncoding& out) {
  if (value == "cp437") out = ListEncoding::CodePage;
  else if (value == "utf-8") out = ListEncoding::Utf8;
  else return false;
  return true;
}

// Runs of blanks separate words and never give an empty one; quotes are ordinary characters. For
// the last word `end` is npos: substr stops at the end of the text, and the next search from npos
// ends the loop.
std::vector<std::string> Words(const std::string& value) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while ((pos = value.find_first_not_of(" \t", pos)) != std::string::npos) {
    const std::size_t end = value.find_first_of(" \t", pos);
    words.push_back(value.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

constexpr std::size_t kMostShownChars = 60;
constexpr std::size_t kMostShownLines = 10;

// The text as it may go to a terminal: control characters become '?', a
// long text is cut.
std::string Printable(std::string text) {
  if (text.size() > kMostShownChars) text = text.substr(0, kMostShownChars) + "...";
  for (char& c : text) {
    // The cast keeps bytes from 0x80 up, as in UTF-8 text, from looking like values below 0x20
    // where char is signed.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return text;
}

// An ignored line as the message shows it; the value of a password is not.
std::string ShownLine(const std::string& line) {
  const std::string text = Trim(line);
  const auto eq = text.find('=');
  if (eq == std::string::npos) return Printable(text);
  const std::string key = Trim(text.substr(0, eq));
  // Any key containing "password" hides its value, so a misspelt key such as new_user_passwords
  // does too.
  return Printable(key.find("password") == std::string::npos ? text : key + " = (not shown)");
}

// Why the name gives no file to read settings from; empty when it does. Only
// a plain file is read: opening a FIFO would wait for a writer.
std::string NotAPlainFile(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  // status() follows links, so a link to a plain file is accepted.
  if (std::filesystem::is_regular_file(status)) return {};
  if (ec) return ec.message();  // a link to a file that is gone, a directory that cannot be searched
  return std::filesystem::is_directory(status) ? std::make_error_code(std::errc::is_a_directory).message()
                                               : "it is not a plain file";
}

void ReadSettingsFile(const std::filesystem::path& file, Settings& settings, std::vector<IgnoredSetting>& ignored) {
  const auto cannotRead = [&](const std::string& why) {
    ignored.push_back({file.string(), "the file cannot be read: " + why});
  };
  // No file is no settings; anything else in its place is said.
  std::error_code missing;
  // symlink_status looks at the link itself: a link whose target is gone still exists here and is
  // reported below, where exists(file) would pass it over as no file.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, missing))) return;
  if (const std::string why = NotAPlainFile(file); !why.empty()) return cannotRead(why);
  std::ifstream in(file);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Blank lines and comments are counted too, so the number matches the one an editor shows.
    ++number;
    if (!ApplySettingLine(settings, line)) {
      ignored.push_back({file.string() + " line " + std::to_string(number), ShownLine(line)});
    }
  }
  // Reading to the end sets eof; a file that did not open, or a read that broke off, leaves it
  // unset. Settings from lines already read stay applied.
  if (!in.eof()) cannotRead(std::strerror(errno));
}

void ApplyOverride(Settings& settings, const char* variable, const char* key, std::vector<IgnoredSetting>& ignored) {
  const char* value = std::getenv(variable);
  // An unset variable changes nothing, but one set to an empty text is passed on as "sound=",
  // which is refused and listed.
  if (value != nullptr && !ApplySettingLine(settings, std::string(key) + "=" + value)) {
    ignored.push_back({variable, Printable(value)});
  }
}

}  // namespace

bool ApplySettingLine(Settings& settings, const std::string& raw) {
  const std::string line = Trim(raw);
  // Blank lines and comments return true, since they are not to be reported as ignored.
  if (line.empty() || line[0] == '#' || line[0] == ';') return true;
  // Only the first '=' splits the line, so a value may contain more: "printer_command = lp -o a=b"
  // gives the words lp, -o and a=b.
  const auto eq = line.find('=');
  if (eq == std::string::npos) return false;
  const std::string key = Trim(line.substr(0, eq));
  const std::string value = Trim(line.substr(eq + 1));
  if (key == "sound") return ParseSwitch(value, settings.sound);
  if (key == "audit_log") return ParseSwitch(value, settings.auditLog);
  if (key == "read_only") return ParseSwitch(value, settings.readOnly);
  if (key == "list_encoding") return ParseListEncoding(value, settings.listEncoding);
  if (key == "mouse") return ParseSwitch(value, settings.mouse);
  if (key == "esc_delay_ms") return ParseDelay(value, settings.escDelayMs);
  if (key == "backups") return ParseBackups(value, settings.backups);
  if (key == "new_user_password") return ParsePassword(value, settings.newUserPassword);
  // "validate_" is nine characters, so the length test makes key[9] the one digit after it;
  // validate_3 goes to index 2.
  if (key.size() == 10 && key.starts_with("validate_") && key[9] >= '1' && key[9] <= '9') {
    std::optional<ValidationPreset> preset = ParseValidationPreset(value);
    // Checked before the assignment, so a preset that cannot be parsed leaves the slot's earlier
    // one in place.
    if (!preset) return false;
    settings.validationPresets[static_cast<std::size_t>(key[9] - '1')] = std::move(preset);
    return true;
  }
  if (key == "printer_command") {
    settings.printerCommand = Words(value);
    return true;
  }
  return false;
}

// The overrides must follow the file to win over it. Entries are added to `ignored`; what it
// already holds stays.
Settings ReadSettings(const ProgramFilePlaces& places, std::vector<IgnoredSetting>& ignored) {
  Settings settings;
  if (const auto file = places.Find("ORV.INI")) ReadSettingsFile(*file, settings, ignored);
  ApplyOverride(settings, "ORV_SOUND", "sound", ignored);
  ApplyOverride(settings, "ORV_ESC_DELAY", "esc_delay_ms", ignored);
  ApplyOverride(settings, "ORV_MOUSE", "mouse", ignored);
  return settings;
}

std::string IgnoredSettingsMessage(const std::vector<IgnoredSetting>& ignored) {
  if (ignored.empty()) return {};
  std::string message = "orv: settings not understood or out of range, ignored:\n";
  for (std::size_t i = 0; i < std::min(ignored.size(), kMostShownLines); ++i) {
    message += "  " + ignored[i].where + ": " + ignored[i].text + "\n";
  }
  // With 12 entries, ten are listed and the last line says "and 2 more lines".
  if (ignored.size() > kMostShownLines) {
    message += "  ... and " + std::to_string(ignored.size() - kMostShownLines) + " more lines\n";
  }
  return message;
}

}  // namespace orv
