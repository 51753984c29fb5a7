// The help file as the viewer reads it (index, pages, links, keyword
// search, the viewer itself driven by keys), and the help compiler with
// its output read back.
#include <deque>
#include <string>

#include "fuzz/FuzzConsole.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/FuzzTargets.h"
#include "help/HelpFile.h"
#include "help/HelpFormat.h"
#include "help/HelpIndex.h"
#include "help/HelpPage.h"
#include "help/HelpViewer.h"
#include "tools/helpc/HelpCompiler.h"
#include "tui/TextHelpers.h"

namespace orv::fuzz {

namespace {

// Every page the file holds decodes, and every keyword can be looked up.
void ReadEveryPage(const HelpFile& file, const HelpIndex& index) {
  const int last = index.LastPage(file.size());
  for (int p = 1; p <= last; ++p) {
    const std::optional<std::uint32_t> start = index.PageStart(p, file.size());
    if (!start) continue;
    const HelpPage page = DecodePage(file.Page(*start), index.charTable());
    FuzzCheck(static_cast<int>(page.lines.size()) <= helpfile::kMaxLines, "a page decodes to more than 15 lines");
  }
  for (const HelpKeyword& keyword : index.keywords()) index.FindKeyword(keyword.text);
}

// What the sysop sees: the cells, the border and the cursor when it shows
// (a hidden cursor's shape and place show nothing).
bool LooksTheSame(const Frame& a, const Frame& b) {
  if (a.cells != b.cells || a.border != b.border || a.cursorVisible != b.cursorVisible) return false;
  return !a.cursorVisible ||
         (a.cursorRow == b.cursorRow && a.cursorCol == b.cursorCol && a.cursorShape == b.cursorShape);
}

// The keys and the context at the end of the input: its last byte counts
// the keys, two bytes each (character, scan code) before the byte that
// gives the context (0: none, else its number as three digits).
struct ViewerScript {
  std::deque<Key> keys;
  std::string context;
};

ViewerScript TakeViewerScript(FuzzBytes& data) {
  ViewerScript script;
  const auto takeLast = [&]() {
    const std::uint8_t b = data.back();
    data = data.first(data.size() - 1);
    return b;
  };
  if (data.empty()) return script;
  const int count = takeLast();
  if (data.empty()) return script;
  const int context = takeLast();
  if (context != 0) script.context = PadLeft(LongToStr(context), 3, '0');
  for (int i = 0; i < count && data.size() >= 2; ++i) {
    const std::uint8_t scan = takeLast();
    script.keys.push_front(Key{takeLast(), scan});
  }
  return script;
}

}  // namespace

// The input is the help file followed by the viewer's keys (see above).
void FuzzHelpFile(FuzzBytes data) {
  ViewerScript script = TakeViewerScript(data);
  WriteScratchFile("ORV.HLP", data);
  const std::filesystem::path path = ScratchDirectory() / "ORV.HLP";
  const std::optional<HelpFile> file = HelpFile::Read(path);
  FuzzCheck(file.has_value(), "a help file that is there cannot be read");
  ReadEveryPage(*file, HelpIndex::Read(file->firstPart()));

  FuzzConsole console(std::move(script.keys));
  Tui ui(console);
  HelpHistory history;
  const Frame before = ui.screen.frame();
  ShowHelp(ui, history, path, script.context);
  FuzzCheck(LooksTheSame(ui.screen.frame(), before), "help did not restore the screen");
  FuzzCheck(static_cast<int>(history.pages().size()) <= HelpHistory::kCapacity, "the help history outgrew its size");
}

// A source the compiler takes gives a file whose every page, line, link and
// keyword reads back as written.
void FuzzHelpSource(FuzzBytes data) {
  const std::string text(data.begin(), data.end());
  helpc::HelpSource source;
  std::vector<std::uint8_t> compiled;
  try {
    source = helpc::ParseHelpSource(text);
    compiled = helpc::CompileHelp(source);
  } catch (const helpc::HelpSourceError&) {
    return;
  }
  WriteScratchFile("HELP.HLP", compiled);
  const std::optional<HelpFile> file = HelpFile::Read(ScratchDirectory() / "HELP.HLP");
  FuzzCheck(file.has_value(), "the compiled help file cannot be read");
  const HelpIndex index = HelpIndex::Read(file->firstPart());
  const int pages = static_cast<int>(source.pages.size());
  FuzzCheck(index.LastPage(file->size()) == pages, "the compiled file holds another number of pages");
  FuzzCheck(index.caseSensitive() == source.caseSensitive, "the keywords' case rule reads back differently");
  for (int p = 1; p <= pages; ++p) {
    const helpc::SourcePage& written = source.pages[static_cast<std::size_t>(p - 1)];
    const HelpPage page = DecodePage(file->Page(*index.PageStart(p, file->size())), index.charTable());
    std::vector<std::string> lines;
    std::vector<const helpc::SourceLink*> links;
    for (const helpc::SourceLine& line : written.lines) {
      lines.push_back(line.text);
      for (const helpc::SourceLink& link : line.links) links.push_back(&link);
    }
    FuzzCheck(page.lines == lines, "a page's lines read back differently");
    FuzzCheck(page.previous == (written.continuesPrevious ? p - 1 : 0), "a page's previous page reads back differently");
    const bool continued = p < pages && source.pages[static_cast<std::size_t>(p)].continuesPrevious;
    FuzzCheck(page.next == (continued ? p + 1 : 0), "a page's next page reads back differently");
    FuzzCheck(page.links.size() == links.size(), "a page's links read back differently");
    for (std::size_t i = 0; i < links.size(); ++i) {
      const HelpLink& link = page.links[i];
      FuzzCheck(link.first == links[i]->start + 3 && link.last - link.first + 1 == links[i]->length,
                "a link's columns read back differently");
      FuzzCheck(link.target == index.FindKeyword(links[i]->target), "a link leads to another page");
      for (const int n : link.neighbours) {
        FuzzCheck(n >= 1 && n <= static_cast<int>(links.size()), "a link's neighbour is no link of the page");
      }
    }
    for (const std::string& keyword : written.keywords) {
      FuzzCheck(index.FindKeyword(keyword) == p, "a keyword leads to another page");
    }
  }
}

}  // namespace orv::fuzz
