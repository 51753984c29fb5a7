#pragma once
// Text helpers over code page bytes (code page 865 for the Nordic letters);
// the numbers as texts and the padding are data/NumberText's.
#include <cstdint>
#include <string>

#include "data/NumberText.h"

namespace orv {

std::uint8_t UpCaseChar(std::uint8_t c);
std::string UpperCase(const std::string& s);
std::string LowerCase(const std::string& s);
std::string CapitalizeName(const std::string& s);
std::string FormatThousands(const std::string& digits);

}  // namespace orv
