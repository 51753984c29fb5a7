#include "data/Settings.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/DosName.h"

namespace orv {

namespace {

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

bool ParseSwitch(const std::string& value, bool& out) {
  if (value == "on" || value == "yes" || value == "1") out = true;
  else if (value == "off" || value == "no" || value == "0") out = false;
  else return false;
  return true;
}

bool ParseDelay(const std::string& value, int& out) {
  if (value.empty() || value.size() > 4 || !std::all_of(value.begin(), value.end(), ::isdigit)) return false;
  out = std::stoi(value);
  return true;
}

// The password field takes at most 15 characters of printable ASCII.
bool ParsePassword(const std::string& value, std::string& out) {
  if (value.size() > 15 || !std::all_of(value.begin(), value.end(), [](char c) { return c >= 32 && c <= 126; })) {
    return false;
  }
  out = value;
  return true;
}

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

}  // namespace

bool ApplySettingLine(Settings& settings, const std::string& raw) {
  const std::string line = Trim(raw);
  if (line.empty() || line[0] == '#' || line[0] == ';') return true;
  const auto eq = line.find('=');
  if (eq == std::string::npos) return false;
  const std::string key = Trim(line.substr(0, eq));
  const std::string value = Trim(line.substr(eq + 1));
  if (key == "sound") return ParseSwitch(value, settings.sound);
  if (key == "esc_delay_ms") return ParseDelay(value, settings.escDelayMs);
  if (key == "new_user_password") return ParsePassword(value, settings.newUserPassword);
  if (key == "printer_command") {
    settings.printerCommand = Words(value);
    return true;
  }
  return false;
}

Settings ReadSettings(const std::filesystem::path& programDirectory) {
  Settings settings;
  std::ifstream in(FindDosName(programDirectory, "ORV.INI"));
  for (std::string line; std::getline(in, line);) ApplySettingLine(settings, line);
  if (const char* sound = std::getenv("ORV_SOUND")) ApplySettingLine(settings, std::string("sound=") + sound);
  if (const char* delay = std::getenv("ORV_ESC_DELAY")) {
    ApplySettingLine(settings, std::string("esc_delay_ms=") + delay);
  }
  return settings;
}

}  // namespace orv
