#pragma once
// The small reusable dialogs: Yes/No selector, confirmation, letter chooser,
// message box, "Working..." notice, progress and scroll bars.
#include <cstdint>
#include <string>

#include "tui/Tui.h"

namespace orv {

// Enter glyph of the prompts: ◄─┘
inline constexpr const char* kEnterGlyph = "\x11\xC4\xD9";

bool AskYesNo(Tui& ui, int row, int column, bool defaultYes);
bool Confirm(Tui& ui);
// Says that a record changed on disk since it was shown (`what`, one line of
// at most 64 characters) and asks whether to overwrite it; No is the default.
bool AskOverwriteChanged(Tui& ui, const std::string& what);
int ChooseLetter(Tui& ui, int row, int column, int count, const std::string& letters);
// The "Save changes" question of every editor; true for Yes.
bool AskSaveChanges(Tui& ui);
void ShowMessage(Tui& ui, const std::string& text);
void ShowWorking(Tui& ui);
// done of total as a bar of at most 64 cells: full for a total of 0 and for
// done past the total, never wider than its width. A pass may draw it for
// every record: it is written only when it grew, and the screen is shown at
// most about 30 frames a second.
void DrawProgressBar(Tui& ui, int row, int column, long done, long total, int width, std::uint8_t attr);
void DrawScrollBar(Tui& ui, int top, int column, long position, long total, int length, std::uint8_t attr);

}  // namespace orv
