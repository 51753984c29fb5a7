#pragma once
// The settings the setup program gives ORV.CFG: a blue and cyan colour
// scheme, descriptions of the 32 flags, the upgrade level and an empty
// questionnaire path. Only these fields are set; every other byte of the
// record is left as it is.
#include "data/ProgramConfig.h"

namespace orv {

constexpr std::uint16_t kDefaultUpgradeLevel = 100;

void WriteDefaultConfig(ProgramConfig& config);

}  // namespace orv
