#pragma once
// Reading the program's screens in tests.
#include <string>

#include "platform/ScriptedConsole.h"

namespace orv::test {

// The record number shown in the viewer's counter on row 1.
inline int ShownRecord(const Frame& f) { return std::stoi(RowText(f, 1).substr(11, 4)); }

}  // namespace orv::test
