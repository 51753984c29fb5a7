#pragma once
// A validation preset of ORV.INI (`validate_1` ... `validate_9`): a name and
// what it sets in a user's record, written as
//   validate_1 = Regular: level 20, +A1, +B3, -D8, limits
// a security level, flags to set (+) and clear (-) by set letter A..D and
// flag 1..8, and `limits` to reset today's limits (TodayK and Elapsed, as
// Alt-F8 does). Any of them may be left out, but not all.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/UserRecord.h"

namespace orv {

struct ValidationPreset {
  static constexpr std::size_t kMaxNameLength = 20;

  std::string name;
  std::optional<std::uint16_t> level;
  std::uint8_t setFlags[4] = {};    // bank A..D: the bits set
  std::uint8_t clearFlags[4] = {};  // bank A..D: the bits cleared
  bool resetLimits = false;

  // The record with the preset applied.
  void ApplyTo(UserRecord& user) const;
  // What it sets, in the form it is written: "level 20, +A1, +B3, -D8, limits".
  std::string Description() const;
  bool operator==(const ValidationPreset&) const = default;
};

// The preset of a value "Name: what it sets"; none when the name is empty
// or longer than kMaxNameLength, an item is not understood, a flag is both
// set and cleared, or nothing is set.
std::optional<ValidationPreset> ParseValidationPreset(std::string_view value);

}  // namespace orv
