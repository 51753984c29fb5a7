#pragma once
// The settings the setup program gives ORV.CFG: a blue and cyan colour
// scheme, descriptions of the 32 flags, the upgrade level and the
// questionnaire file QUESTION.ANS (a name relative to the board's directory,
// where the sample boards of orv-mkboard keep their answers). Only these
// fields are set; every other byte of the record is left as it is.
#include "data/ProgramConfig.h"

namespace orv {

constexpr std::uint16_t kDefaultUpgradeLevel = 100;
constexpr const char* kDefaultQuestionnaireFile = "QUESTION.ANS";

void WriteDefaultConfig(ProgramConfig& config);

}  // namespace orv
