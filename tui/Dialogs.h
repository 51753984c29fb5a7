#pragma once
// The small reusable dialogs: Yes/No selector, confirmation, letter chooser,
// message box, "Working..." notice, scroll bar (the progress bar is in
// ProgressBar.h).
#include <cstdint>
#include <string>
#include <string_view>

#include "tui/ScopedWindow.h"
#include "tui/Tui.h"

namespace orv {

// Enter glyph of the prompts: ◄─┘
inline constexpr const char* kEnterGlyph = "\x11\xC4\xD9";

// The Yes/No selector at (row, column) of the region: the cursor keys and
// Space move, Enter, Y, N or a click on Yes or No answer.
bool AskYesNo(Tui& ui, int row, int column, bool defaultYes);
// "Are you sure that you want to do this?"; a line given (what the command
// will do) stands under the question.
bool Confirm(Tui& ui, std::string_view line = {});
// Says that a record changed on disk since it was shown (`what`, one line of
// at most 64 characters) and asks whether to overwrite it; No is the default.
bool AskOverwriteChanged(Tui& ui, const std::string& what, const std::string& detail = {});
int ChooseLetter(Tui& ui, int row, int column, int count, const std::string& letters);
// The "Save changes" question of every editor; true for Yes.
bool AskSaveChanges(Tui& ui);
void ShowMessage(Tui& ui, const std::string& text);
// The "Working..." notice, shown at once; it stays while the caller holds it.
[[nodiscard]] ScopedWindow ShowWorking(Tui& ui);
void DrawScrollBar(Tui& ui, int top, int column, long position, long total, int length, std::uint8_t attr);

}  // namespace orv
