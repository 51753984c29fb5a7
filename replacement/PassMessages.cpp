/*
 * Words the refusals and warnings of a pass and draws them in a window. The text functions only
 * build lines, so a caller such as PassLeases::Take can return them without touching the screen;
 * ShowPassNotice takes such lines, opens a box sized to them through OpenPassNotice and waits for
 * a key.
 */
#include "replacement/PassMessages.h"

#include <algorithm>

#include "tui/Dialogs.h"
#include "tui/ScopedWindow.h"

namespace orv {

std::vector<std::string> ChangedMeanwhileLines(const std::string& file) {
  return {file + " was changed by another program during the pass.", "Nothing was changed: please try again."};
}

// The code is compared with std::errc conditions, so a system error matches through its category.
// A reason without wording of its own falls to the last return, which carries the system's message
// so that the cause is not lost.
std::vector<std::string> LeaseRefusedLines(const std::string& file, std::error_code why) {
  if (why == std::errc::resource_unavailable_try_again) {
    return {file + " is open in another program: a change it made", "during the pass could be lost. Nothing was changed."};
  }
  if (why == std::errc::permission_denied) {
    return {file + " belongs to another user, so Orvane cannot hold it",
            "against other programs' writes during the pass. Nothing was changed."};
  }
  if (why == std::errc::invalid_argument) {
    return {"The system cannot tell Orvane of other programs' writes to " + file,
            "(file leases are off or not supported here). Nothing was changed."};
  }
  return {"Orvane cannot hold " + file + " against other programs' writes", "(" + why.message() + "). Nothing was changed."};
}

std::vector<std::string> AnotherPassLines() {
  return {"Another Orvane is packing or sorting this board.", "Nothing was changed: please try again when it is done."};
}

std::vector<std::string> MayBeLostLines(const std::string& file) {
  return {"Another program wrote to " + file + " as it was replaced:", "that write may be lost. Please check it."};
}

std::vector<std::string> EveryUserRemovedLines() {
  return {"This would remove every user and leave an empty user file.", "Nothing was changed."};
}

std::string PressEnterToContinue() { return std::string("\xB4  Press ") + kEnterGlyph + " to continue  \xC3"; }

ScopedWindow OpenPassNotice(Session& s, const std::vector<std::string>& lines, int extraRows) {
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  // The box grows with the text and stays centred near column 41. For AnotherPassLines the longest
  // line is 54 characters, so the width is 60, the column 41 - 30 = 11 and, with no extra rows,
  // the height 2 + 4 = 6.
  const int width = static_cast<int>(longest) + 6;
  const int height = static_cast<int>(lines.size()) + 4 + extraRows;
  WindowStack& w = s.ui.windows;
  ScopedWindow window = ScopedWindow::Padded(w, BoxSpec{.row = 9,
                                                        .column = 41 - width / 2,
                                                        .height = height,
                                                        .width = width,
                                                        .textAttr = s.Col(Colour::DialogText),
                                                        .frameAttr = s.Col(Colour::WindowFrame),
                                                        .frameStyle = kDoubleFrame,
                                                        .shadowAttr = s.Col(Colour::Shadow),
                                                        .shadowType = kLeftShadow});
  // The n lines fill rows 2 to n + 1; the rows a caller asked for with extraRows come below them.
  for (std::size_t i = 0; i < lines.size(); ++i) w.WriteCentred(static_cast<int>(i) + 2, lines[i]);
  return window;
}

void ShowPassNotice(Session& s, const std::vector<std::string>& lines) {
  // Needs its name: an unnamed result would be destroyed at once, before the key is awaited.
  const ScopedWindow window = OpenPassNotice(s, lines, 0);
  s.ui.windows.WriteTitle(5, s.Col(Colour::WindowTitle), PressEnterToContinue());
  s.ui.keyboard.WaitEnterOrEsc();
}

}  // namespace orv
