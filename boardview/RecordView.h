#pragma once
// The main screen's look, drawn from the configuration's colours: the main
// frame with the program title, the record screen's labels and box, a
// record's values and the function-key bars on row 25. The viewer draws the
// current user with it; the setup program draws its preview.
#include <cstdint>
#include <string_view>

#include "data/ProgramConfig.h"
#include "data/UserRecord.h"
#include "platform/Console.h"
#include "tui/WindowStack.h"

namespace orv {

enum class KeyBar { Main, Alt, Ctrl, Blank };

// The user shown and where it stands in the file.
struct RecordShown {
  const UserRecord& user;
  int recordNumber;
  int lastRecordNumber;
  ClockReading today;
};

// The main frame over rows 1-23, the title "O.R.V. <version>" on its bottom
// line and the blank row 24; the frame's interior becomes the region.
void DrawMainFrame(WindowStack& windows, Screen& screen, const ProgramConfig& config, std::string_view version);
void DrawRecordLabels(Screen& screen, const ProgramConfig& config);
void DrawRecordValues(WindowStack& windows, Screen& screen, const ProgramConfig& config, const RecordShown& shown);
void DrawKeyBar(Screen& screen, const ProgramConfig& config, KeyBar bar);
// The bar's text, and the scan code of its first key (F1 with the bar's
// modifier), for clicks on its labels.
std::string_view KeyBarText(KeyBar bar);
std::uint8_t KeyBarFirstScan(KeyBar bar);

}  // namespace orv
