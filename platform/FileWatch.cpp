/*
 * Answers whether a batch of directory changes concerns one file name, ignoring case; after lost
 * reports the answer is yes for any name.
 */
#include "platform/FileWatch.h"

#include <algorithm>
#include <cctype>

namespace orv {

namespace {

// The size test keeps std::equal within b.
bool SameDosName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace

bool FileChanges::Touches(std::string_view dosName) const {
  return lost || std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameDosName(n, dosName); });
}

}  // namespace orv
