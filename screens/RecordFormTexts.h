#pragma once
// How the texts typed into the record forms are stored in a UserRecord
// (and the new user's password).
#include <cstdint>
#include <string>

namespace orv {

// Lower case, then the first letter and every letter behind a blank upper
// case (a-z only).
std::string PasswordCasing(const std::string& text);
// Characters 1, 2, ":", 4, 5 of the text; a blank for a missing position.
std::string TimeOfText(const std::string& text);
// Characters 1, 2, "-", 4, 5, "-", 7, 8 of the text; a blank for a missing position.
std::string DateOfText(const std::string& text);
// The number of the text (0 when it is none), kept to its low 16 bits.
std::uint16_t NumberOfText(const std::string& text);

}  // namespace orv
