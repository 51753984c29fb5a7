#pragma once
// Numbers as texts and texts padded to a width, as the fields and reports
// write them.
#include <string>
#include <string_view>

namespace orv {

std::string LongToStr(long n);
// 0 for an empty or invalid text; leading blanks skipped, optional sign.
long StrToLong(std::string_view s);
// The same, telling whether the text was a valid number.
bool TryStrToLong(std::string_view s, long& value);
std::string Replicate(char ch, int n);
std::string PadLeft(const std::string& s, int width, char ch = ' ');
std::string PadRight(const std::string& s, int width, char ch = ' ');
// The decimal text right-aligned in width, longer texts kept whole.
std::string RightAligned(long n, int width);

}  // namespace orv
