#pragma once
// Reading the program's screens in tests.
#include <string>

#include "support/ScriptedConsole.h"

namespace orv::test {

// The record number shown in the viewer's counter on row 1.
// The text of a cell range, columns first .. first + length - 1.
inline std::string TextAt(const Frame& f, int row, int column, int length) {
  return RowText(f, row).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length));
}

inline std::string ScreenText(const Frame& f) {
  std::string text;
  for (int r = 1; r <= kScreenRows; ++r) text += RowText(f, r) + "\n";
  return text;
}

inline int ShownRecord(const Frame& f) { return std::stoi(RowText(f, 1).substr(11, 4)); }

}  // namespace orv::test
