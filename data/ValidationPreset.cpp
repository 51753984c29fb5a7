/*
 * Parses the text of one preset, applies it to a user record and writes it out again.
 * ParseValidationPreset takes the name before the first colon, cuts the rest at commas and passes
 * each trimmed piece to ApplyItem, which fills the one preset shared by all pieces. A single
 * refused piece discards the whole preset, so a caller gets a complete one or none. ApplyTo
 * changes the record in memory only; storing it is left to the caller.
 */
#include "data/ValidationPreset.h"

#include <cctype>

namespace orv {

namespace {

constexpr int kBanks = 4, kFlagsPerBank = 8;

std::string_view Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // Once a first non-blank exists the last one does too, so the length needs no check: " ab "
  // gives first 1, last 2 and length 2.
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool Printable(std::string_view s) {
  for (const char c : s) {
    // Where char is signed, bytes from 128 up are negative and fail the first test; where it is
    // unsigned they fail the second.
    if (c < 32 || c > 126) return false;
  }
  return true;
}

// "level N" with N from 0 to 65535.
std::optional<std::uint16_t> LevelOf(std::string_view item) {
  constexpr std::string_view kWord = "level";
  if (item.substr(0, kWord.size()) != kWord) return std::nullopt;
  const std::string_view digits = Trimmed(item.substr(kWord.size()));
  // The last test demands a blank after the word: "level 20" shrinks from 3 characters to 2 when
  // trimmed, while "level20" stays at 2 and is refused. Five digits at most keep the sum below
  // 100000, within a long.
  if (digits.empty() || digits.size() > 5 || digits.size() == item.size() - kWord.size()) return std::nullopt;
  long level = 0;
  for (const char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    level = level * 10 + (c - '0');
  }
  if (level > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(level);
}

// "+A1" or "-d8": the sign, the bank 0..3 and the bit 0..7.
bool ApplyFlagItem(std::string_view item, ValidationPreset& preset) {
  if (item.size() != 3 || (item[0] != '+' && item[0] != '-')) return false;
  const int bank = std::toupper(static_cast<unsigned char>(item[1])) - 'A';
  const int flag = item[2] - '1';
  if (bank < 0 || bank >= kBanks || flag < 0 || flag >= kFlagsPerBank) return false;
  const auto bit = static_cast<std::uint8_t>(1u << flag);
  std::uint8_t& mine = item[0] == '+' ? preset.setFlags[bank] : preset.clearFlags[bank];
  const std::uint8_t other = item[0] == '+' ? preset.clearFlags[bank] : preset.setFlags[bank];
  if (other & bit) return false;  // both set and cleared
  // Naming the same flag twice with the same sign is accepted, since the second OR changes
  // nothing.
  mine |= bit;
  return true;
}

bool ApplyItem(std::string_view item, ValidationPreset& preset) {
  if (item == "limits") {
    if (preset.resetLimits) return false;
    preset.resetLimits = true;
    return true;
  }
  // A malformed level such as "level 70000" falls through to ApplyFlagItem, which refuses it for
  // not being three characters long.
  if (const std::optional<std::uint16_t> level = LevelOf(item)) {
    if (preset.level) return false;  // two levels
    preset.level = level;
    return true;
  }
  return ApplyFlagItem(item, preset);
}

bool SetsNothing(const ValidationPreset& p) {
  for (int bank = 0; bank < kBanks; ++bank) {
    if (p.setFlags[bank] != 0 || p.clearFlags[bank] != 0) return false;
  }
  return !p.level && !p.resetLimits;
}

}  // namespace

void ValidationPreset::ApplyTo(UserRecord& user) const {
  if (level) user.SetSecLvl(*level);
  for (int bank = 0; bank < kBanks; ++bank) {
    // Flags in neither mask keep their state: 0x05 with 0x02 set and 0x01 cleared becomes 0x07,
    // then 0x06.
    user.SetFlag(bank, static_cast<std::uint8_t>((user.Flag(bank) | setFlags[bank]) & ~clearFlags[bank]));
  }
  if (resetLimits) {
    user.SetTodayK(0);
    user.SetElapsed(0);
  }
}

std::string ValidationPreset::Description() const {
  std::string text;
  const auto add = [&](const std::string& item) { text += (text.empty() ? "" : ", ") + item; };
  if (level) add("level " + std::to_string(*level));
  for (const char sign : {'+', '-'}) {
    for (int bank = 0; bank < kBanks; ++bank) {
      const std::uint8_t bits = sign == '+' ? setFlags[bank] : clearFlags[bank];
      for (int flag = 0; flag < kFlagsPerBank; ++flag) {
        if (bits >> flag & 1) add({sign, static_cast<char>('A' + bank), static_cast<char>('1' + flag)});
      }
    }
  }
  if (resetLimits) add("limits");
  return text;
}

std::optional<ValidationPreset> ParseValidationPreset(std::string_view value) {
  const auto colon = value.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  ValidationPreset preset;
  const std::string_view name = Trimmed(value.substr(0, colon));
  if (name.empty() || name.size() > ValidationPreset::kMaxNameLength || !Printable(name)) return std::nullopt;
  preset.name = std::string(name);
  std::string_view rest = value.substr(colon + 1);
  for (;;) {
    const auto comma = rest.find(',');
    // Without a comma the count is npos and substr takes all that is left. An empty piece, as
    // after a trailing comma, is refused.
    if (!ApplyItem(Trimmed(rest.substr(0, comma)), preset)) return std::nullopt;
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  if (SetsNothing(preset)) return std::nullopt;
  return preset;
}

}  // namespace orv
