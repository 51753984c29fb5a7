#pragma once
// Drawing the help viewer: the background boxes, the window of a page with
// its titles, text and links.
#include <cstdint>
#include <string>

#include "help/HelpColours.h"
#include "help/HelpPage.h"
#include "tui/ScopedWindow.h"
#include "tui/Tui.h"

namespace orv {

// The page window: rows 5..21, columns 15..66; the text of a line starts in
// its column 2, so that 49 characters fit.
inline constexpr int kPageRow = 5, kPageColumn = 15, kPageHeight = 17, kPageWidth = 52;

// "  Page 007  ".
std::string PageTitle(int page);
// " PgUp/PgDn ", " PgUp ", " PgDn " or nothing, for the directions that exist.
std::string PageHint(const HelpPage& page);

void DrawHelpBackground(Tui& ui, const HelpColours& colours);
// Opens the window of the page and writes its titles, text and links; the
// page stays while the caller holds the window.
[[nodiscard]] ScopedWindow ShowPageWindow(Tui& ui, const HelpColours& colours, int number, const HelpPage& page);
// Colours the link's cells inside the page window.
void ColourLink(Tui& ui, const HelpLink& link, std::uint8_t attr);
// The link's cells inside the page window hold the screen cell.
bool LinkCovers(const HelpLink& link, int row, int column);

}  // namespace orv
