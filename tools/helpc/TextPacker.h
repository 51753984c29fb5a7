#pragma once
// Packing page text into the 4-bit codes of a help file.
#include <cstdint>
#include <string>
#include <vector>

#include "help/HelpIndex.h"

namespace orv::helpc {

// The 13 characters used most often in the texts, most frequent first (ties
// in byte order); unused places stay 0.
HelpCharTable BuildCharTable(const std::vector<std::string>& texts);

// The lines as packed text: table characters take one code, others a literal
// of three, runs go through the repeat prefix where that is shorter; the
// last line has no line end.
std::vector<std::uint8_t> PackText(const std::vector<std::string>& lines, const HelpCharTable& table);

}  // namespace orv::helpc
