#include "help/HelpViewer.h"

#include <optional>

#include "help/HelpError.h"
#include "help/HelpFile.h"
#include "help/HelpIndex.h"
#include "help/HelpOnHelp.h"
#include "help/HelpPageWindow.h"
#include "help/HelpPrompts.h"
#include "tui/ScopedWindow.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// One visit to the help, from the first page to Esc.
class HelpVisit {
 public:
  HelpVisit(Tui& ui, HelpHistory& history, const HelpColours& colours, const HelpFile& file, const HelpIndex& index)
      : ui_(ui), history_(history), colours_(colours), file_(file), index_(index),
        lastPage_(index.LastPage(file.size())) {}

  void Run(const std::string& context) {
    DrawHelpBackground(ui_, colours_);
    int wanted = context.empty() ? index_.indexPage() : index_.FindKeyword(context);
    for (;;) {
      if (wanted != shown_ && !Show(wanted)) wanted = shown_;
      const std::optional<int> next = HandleKeys();
      if (!next) break;
      wanted = *next;
    }
    pageWindow_.reset();
  }

 private:
  // Shows the page when the file has it; false when it cannot be shown.
  bool Show(int number) {
    const std::optional<std::uint32_t> offset = index_.PageStart(number, file_.size());
    if (!offset) return false;
    history_.Push(number);
    page_ = DecodePage(file_.Page(*offset), index_.charTable());
    // The page before goes first: the new one takes its place on the stack.
    pageWindow_.reset();
    pageWindow_.emplace(ShowPageWindow(ui_, colours_, number, page_));
    shown_ = number;
    return true;
  }

  const HelpLink* Selected() const {
    if (selected_ < 1 || selected_ > static_cast<int>(page_.links.size())) return nullptr;
    return &page_.links[static_cast<std::size_t>(selected_ - 1)];
  }

  // Keys until one asks for another page (returned) or Esc (nothing).
  std::optional<int> HandleKeys() {
    selected_ = 1;
    for (;;) {
      if (const HelpLink* link = Selected()) ColourLink(ui_, *link, colours_.selectedLink);
      Key key = ui_.keyboard.ReadKeyClick(Mouse::Taken);
      if (key.IsMouse()) {
        if (const std::optional<int> page = MousePage(key.mouse)) return Leave(*page);
        continue;
      }
      if (key.ch != 0) {
        switch (UpCaseChar(key.ch)) {
          case 27: return std::nullopt;
          case 13: return Leave(Selected() ? Selected()->target : shown_);
          case 'I': return Leave(index_.indexPage());
          case 'J': return Leave(AskPageNumber(ui_, colours_, lastPage_).value_or(shown_));
          case 'K': {
            const std::optional<std::string> keyword = AskKeyword(ui_, colours_);
            return Leave(keyword ? index_.FindKeyword(*keyword) : index_.indexPage());
          }
          default: continue;
        }
      }
      if (const HelpLink* link = Selected()) ColourLink(ui_, *link, colours_.link);
      const std::optional<int> page = ExtendedKey(key.scan);
      if (page && *page != shown_) return page;
    }
  }

  // The page asked for by a key that ends the key handling. The selection
  // starts again at link 1 then, so the link selected now loses its
  // highlight, also when the page stays.
  int Leave(int page) {
    if (const HelpLink* link = Selected()) ColourLink(ui_, *link, colours_.link);
    return page;
  }

  // A page asked for by an extended key; the selected link moves along the
  // link's neighbours.
  std::optional<int> ExtendedKey(std::uint8_t scanCode) {
    switch (scanCode) {
      case scan::kF1: ShowHelpOnHelp(ui_, colours_); return std::nullopt;
      case scan::kAltF1: return history_.Back();
      case scan::kLeft: Move(LinkDirection::Left); return std::nullopt;
      case scan::kRight: Move(LinkDirection::Right); return std::nullopt;
      case scan::kUp: Move(LinkDirection::Up); return std::nullopt;
      case scan::kDown: Move(LinkDirection::Down); return std::nullopt;
      case scan::kPgUp: return page_.previous != 0 ? std::optional<int>(page_.previous) : std::nullopt;
      case scan::kPgDn: return page_.next != 0 ? std::optional<int>(page_.next) : std::nullopt;
      default: return std::nullopt;
    }
  }

  // The page a click on a link or the wheel asks for: the link's target,
  // the page before or after.
  std::optional<int> MousePage(const MouseReport& m) const {
    const auto inPage = [](int page) { return page != 0 ? std::optional<int>(page) : std::nullopt; };
    switch (m.action) {
      case MouseAction::WheelUp: return inPage(page_.previous);
      case MouseAction::WheelDown: return inPage(page_.next);
      case MouseAction::Press: break;
      default: return std::nullopt;
    }
    if (m.button != MouseButton::Left) return std::nullopt;
    for (const HelpLink& link : page_.links) {
      if (LinkCovers(link, m.row, m.column)) return link.target;
    }
    return std::nullopt;
  }

  void Move(LinkDirection direction) {
    if (const HelpLink* link = Selected()) selected_ = link->neighbours[static_cast<std::size_t>(direction)];
  }

  Tui& ui_;
  HelpHistory& history_;
  const HelpColours& colours_;
  const HelpFile& file_;
  const HelpIndex& index_;
  const int lastPage_;
  HelpPage page_;
  std::optional<ScopedWindow> pageWindow_;
  int shown_ = 0;  // the page in the window; 0 before the first
  int selected_ = 1;
};

}  // namespace

void ShowHelp(Tui& ui, HelpHistory& history, const std::filesystem::path& fileName, const std::string& context) {
  // The caller's current attribute comes back too: closing help's windows
  // would otherwise leave the attribute of the window below.
  const std::uint8_t attr = ui.windows.TextAttr();
  const HelpColours colours = HelpColoursFor(ui.console.Monochrome());
  // Help never ends the program: a file that cannot be read, or that holds
  // no page, is reported as a missing one.
  const std::optional<HelpFile> file = HelpFile::Read(fileName);
  const HelpIndex index = file ? HelpIndex::Read(file->firstPart()) : HelpIndex();
  if (!file || index.LastPage(file->size()) == 0) {
    ShowHelpError(ui, colours, fileName);
  } else {
    ui.windows.PushScreen();
    HelpVisit(ui, history, colours, *file, index).Run(context);
    ui.windows.PopScreen();
  }
  ui.windows.SetTextAttr(attr);
}

}  // namespace orv
