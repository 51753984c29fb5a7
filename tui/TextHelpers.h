#pragma once
// Text helpers over code page bytes (code page 865 for the Nordic letters).
#include <cstdint>
#include <string>

namespace orv {

std::string LongToStr(long n);
// 0 for an empty or invalid text; leading blanks skipped, optional sign.
long StrToLong(const std::string& s);
// The same, telling whether the text was a valid number.
bool TryStrToLong(const std::string& s, long& value);
std::string Replicate(char ch, int n);
std::string PadLeft(const std::string& s, int width, char ch = ' ');
std::string PadRight(const std::string& s, int width, char ch = ' ');
std::uint8_t UpCaseChar(std::uint8_t c);
std::string UpperCase(const std::string& s);
std::string LowerCase(const std::string& s);
std::string CapitalizeName(const std::string& s);
std::string FormatThousands(const std::string& digits);
// The decimal text right-aligned in width, longer texts kept whole.
std::string RightAligned(long n, int width);

}  // namespace orv
