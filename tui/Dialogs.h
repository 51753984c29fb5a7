#pragma once
// The small reusable dialogs: Yes/No selector, confirmation, letter chooser,
// message box, "Working..." notice, progress and scroll bars.
#include <cstdint>
#include <string>

#include "tui/Tui.h"

namespace orv {

// Enter glyph of the prompts: ◄─┘
inline constexpr const char* kEnterGlyph = "\x11\xC4\xD9";

bool AskYesNo(Tui& ui, int column, int row, bool defaultYes);
bool Confirm(Tui& ui);
int ChooseLetter(Tui& ui, int column, int row, int count, const std::string& letters);
void ShowMessage(Tui& ui, const std::string& text);
void ShowWorking(Tui& ui);
// done of total as a bar of at most 64 cells: full for a total of 0 and for
// done past the total, never wider than its width. The frame is shown when
// the bar changed, so a long pass shows its progress at little cost.
void DrawProgressBar(Tui& ui, int row, int column, long done, long total, int width, std::uint8_t attr);
void DrawScrollBar(Tui& ui, int top, int column, long position, long total, int length, std::uint8_t attr);

}  // namespace orv
