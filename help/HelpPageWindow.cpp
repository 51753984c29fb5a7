/*
 * Draws a help page on the screen and maps its links to screen cells. ShowPageWindow opens a
 * window over the background boxes, writes the titles and lines into it and then colours the
 * links. CellsOf turns a link's window position into clipped screen cells, and both colouring and
 * mouse hits go through it, so the two agree on where a link lies.
 */
#include "help/HelpPageWindow.h"

#include <algorithm>
#include <optional>

#include "tui/TextHelpers.h"

namespace orv {

namespace {

constexpr int kTextColumn = 2;
// 52 - 2 - 1 = 49 characters.
constexpr int kTextWidth = kPageWidth - kTextColumn - 1;

}  // namespace

std::string PageTitle(int page) { return "  Page " + PadLeft(LongToStr(page), 3, '0') + "  "; }

std::string PageHint(const HelpPage& page) {
  if (page.previous != 0 && page.next != 0) return " PgUp/PgDn ";
  if (page.previous != 0) return " PgUp ";
  if (page.next != 0) return " PgDn ";
  return "";
}

void DrawHelpBackground(Tui& ui, const HelpColours& colours) {
  ui.windows.DrawBox(BoxSpec{.row = 4, .column = 12, .height = 19, .width = 58, .textAttr = colours.page,
                             .frameAttr = colours.page, .frameStyle = kBlankFrame, .shadowAttr = 0x07,
                             .shadowType = kLeftShadow});
  // Same place and size as the page window, so an empty page frame lies beneath while one page's
  // window is closed and the next opened.
  ui.windows.DrawBox(BoxSpec{.row = kPageRow, .column = kPageColumn, .height = kPageHeight, .width = kPageWidth,
                             .textAttr = colours.page, .frameAttr = colours.page, .frameStyle = kDoubleFrame});
}

// The window must be opened before anything is written, since the write calls name no window.
// Dropping the returned object would close the page at once.
ScopedWindow ShowPageWindow(Tui& ui, const HelpColours& colours, int number, const HelpPage& page) {
  WindowStack& w = ui.windows;
  ScopedWindow window = ScopedWindow::Plain(
      w, BoxSpec{.row = kPageRow, .column = kPageColumn, .height = kPageHeight, .width = kPageWidth,
                 .textAttr = colours.page, .frameAttr = colours.page, .frameStyle = kDoubleFrame});
  w.WriteTitle(3, colours.page, PageTitle(number));
  w.WriteTitle(4, colours.page, "  F1 : Help  ");
  const std::string hint = PageHint(page);
  if (!hint.empty()) w.WriteTitle(6, colours.page, hint);
  // A damaged file's long lines stay inside the window.
  int row = 1;
  // An empty line still takes up its row, which keeps the rows of the links right.
  for (const std::string& line : page.lines) {
    w.WriteInWindow(row++, kTextColumn, std::string_view(line).substr(0, kTextWidth));
  }
  for (const HelpLink& link : page.links) {
    // A record whose columns are equal, such as one of zeros, gets no colour here.
    if (link.last > link.first) ColourLink(ui, link, colours.link);
  }
  return window;
}

namespace {

// The link's cells inside the page window, as screen positions; none when
// the link lies outside it.
struct LinkCells {
  int row, first, last;
};
// Columns are clipped to 2..51, inside the frame. Row 1 with columns 48..60 becomes screen row 6,
// columns 62..65; columns 55..60 leave nothing.
std::optional<LinkCells> CellsOf(const HelpLink& link) {
  if (link.row < 1 || link.row > kPageHeight - 2) return std::nullopt;
  const int first = std::max(link.first, 2), last = std::min(link.last, kPageWidth - 1);
  if (last < first) return std::nullopt;
  return LinkCells{kPageRow + link.row, kPageColumn + first - 1, kPageColumn + last - 1};
}

}  // namespace

void ColourLink(Tui& ui, const HelpLink& link, std::uint8_t attr) {
  if (const std::optional<LinkCells> cells = CellsOf(link)) {
    // Both ends belong to the link, hence the + 1.
    ui.screen.FillAttr(cells->row, cells->first, 1, cells->last - cells->first + 1, attr);
  }
}

bool LinkCovers(const HelpLink& link, int row, int column) {
  const std::optional<LinkCells> cells = CellsOf(link);
  return cells && cells->row == row && column >= cells->first && column <= cells->last;
}

}  // namespace orv
