/*
 * Opens a small framed window, lets the user edit one line in it and turns the result into an
 * optional value. Both prompts pass their box, prompt and allowed characters to EditInWindow,
 * which returns the key that ended the edit and leaves the typed text in the caller's string. The
 * text counts only after Enter.
 */
#include "help/HelpPrompts.h"

#include "tui/LineEditor.h"
#include "tui/ScopedWindow.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// Opens the input window, edits the field and closes the window again.
EditResult EditInWindow(Tui& ui, const BoxSpec& where, int promptColumn,
                        const std::string& prompt, int fieldColumn, int fieldWidth, const CharSet& allowedChars,
                        std::string& text) {
  ui.screen.ShowCursor();
  const ScopedWindow window = ScopedWindow::Padded(ui.windows, where);
  ui.windows.WriteInWindow(2, promptColumn, prompt);
  const EditResult result =
      EditLine(ui, text, 2, fieldColumn, fieldWidth, 1, true, allowedChars, terminators::EnterEsc());
  ui.screen.HideCursor();
  return result;
}

}  // namespace

std::optional<std::string> AskKeyword(Tui& ui, const HelpColours& colours) {
  std::string text;
  const BoxSpec where{.row = 11, .column = 12, .height = 5, .width = 58, .textAttr = colours.inputText,
                      .frameAttr = colours.inputFrame, .frameStyle = kDoubleFrame, .shadowAttr = 0x07,
                      .shadowType = kLeftShadow};
  const EditResult result =
      EditInWindow(ui, where, 2, "Enter keyword to find : ", 26, 30, allowed::WordChars(), text);
  if (result.terminator != 13 || text.empty()) return std::nullopt;
  return text;
}

std::optional<int> AskPageNumber(Tui& ui, const HelpColours& colours, int lastPage) {
  const std::string highest = LongToStr(lastPage);
  const std::string prompt = "Enter pagenumber (1 - " + highest + ") : ";
  // With lastPage 120 the prompt has 29 characters, so the width is 29 + 6 + 3 = 38 and the box
  // starts at column 40 - 19 = 21. The field starts at 29 + 3 = 32, right behind the prompt.
  const int width = static_cast<int>(prompt.size() + 6 + highest.size());
  const BoxSpec where{.row = 11, .column = 40 - width / 2, .height = 5, .width = width, .textAttr = colours.inputText,
                      .frameAttr = colours.inputFrame, .frameStyle = kDoubleFrame, .shadowAttr = 0x07,
                      .shadowType = kLeftShadow};
  std::string text;
  const EditResult result = EditInWindow(ui, where, 3, prompt, static_cast<int>(prompt.size()) + 3,
                                         static_cast<int>(highest.size()), allowed::Digits(), text);
  if (result.terminator != 13) return std::nullopt;
  const long n = StrToLong(text);
  // The field limits only the number of digits: with lastPage 120 it has room for 999, which is
  // refused here.
  if (n <= 0 || n > lastPage) return std::nullopt;
  return static_cast<int>(n);
}

}  // namespace orv
