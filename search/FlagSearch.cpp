#include "search/FlagSearch.h"

#include <utility>

#include "search/FoundUsers.h"
#include "tui/Dialogs.h"
#include "tui/LineEditor.h"
#include "tui/ScopedWindow.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

constexpr int kSets = 4, kFlagsPerSet = 8;
// Columns and rows inside the pattern window. The four patterns end at row 11, and the eight
// descriptions take rows 13 to 20.
constexpr int kPatternColumn = 23, kDescriptionColumn = 3, kFirstDescriptionRow = 13;
// The list window's inside holds 41 characters from its text column.
constexpr std::size_t kLineRoom = 41;
const std::string kNoFlags(kFlagsPerSet, '-');

class FlagPatternDialog {
 public:
  FlagPatternDialog(Session& s, FlagPatterns& patterns) : s_(s), patterns_(patterns) {}

  bool Run() {
    Tui& ui = s_.ui;
    ShowSearchKeyBar(s_, {{10, "Undo"}});
    const ScopedWindow patternWindow = ScopedWindow::Plain(
        ui.windows, BoxSpec{.row = 1, .column = 19, .height = 23, .width = 42, .textAttr = s_.Col(Colour::InfoText),
                            .frameAttr = s_.Col(Colour::WindowFrame), .frameStyle = kDoubleSidedFrame,
                            .shadowAttr = s_.Col(Colour::Shadow), .shadowType = kLeftShadow, .grow = true});
    ui.windows.WriteTitle(2, s_.Col(Colour::WindowTitle), "\xB4  List users  \xC3");
    ui.screen.ShowCursor();  // the underline cursor
    ui.windows.WriteInWindow(2, 1, " Set the flags to search for:");
    for (int set = 0; set < kSets; ++set) {
      ui.windows.WriteInWindow(PatternRow(set), 12, std::string("Flag ") + SetLetter(set) + "  =  ");
      WritePattern(set, Colour::List);
    }
    ShowSet();
    EditLoop();
    ui.screen.SetCursorShape(CursorShape::Block);
    const ScopedWindow question = ScopedWindow::Plain(
        ui.windows, BoxSpec{.row = 6, .column = 30, .height = 5, .width = 20, .textAttr = MakeAttr(0, 7),
                            .frameAttr = MakeAttr(0, 7), .frameStyle = kDoubleTopFrame,
                            .shadowAttr = s_.Col(Colour::Shadow), .shadowType = kLeftShadow});
    ui.windows.WriteTitle(2, MakeAttr(0, 7), " Start search? ");
    const bool start = AskYesNo(ui, 2, 3, true);
    ui.screen.HideCursor();
    return start;
  }

 private:
  static char SetLetter(int set) { return static_cast<char>('A' + set); }
  // Sets 0 to 3 land on rows 5, 7, 9 and 11; the free row above each one takes the position ruler.
  static int PatternRow(int set) { return 2 * set + 5; }

  // Adds the window's origin to write straight to the screen, which allows a colour per call
  // instead of the window's text attribute.
  void WriteInside(int row, int column, const std::string& text, Colour colour) const {
    const WindowRecord& w = s_.ui.windows.current();
    s_.ui.screen.WriteAt(w.row + row, w.column + column, text, s_.Col(colour));
  }
  void WritePattern(int set, Colour colour) const {
    WriteInside(PatternRow(set), kPatternColumn, patterns_[static_cast<std::size_t>(set)], colour);
  }
  // The current set's flag descriptions and its pattern highlighted.
  void ShowSet() const {
    for (int flag = 1; flag <= kFlagsPerSet; ++flag) {
      const std::string line = std::string(1, SetLetter(set_)) + static_cast<char>('0' + flag) + " " +
                               PadRight(s_.config.FlagDescription(set_, flag), 33);
      WriteInside(kFirstDescriptionRow + flag - 1, kDescriptionColumn, line, Colour::FlagText);
    }
    WritePattern(set_, Colour::FieldActive);
  }

  void EditLoop() {
    Tui& ui = s_.ui;
    int start = 1;  // where the next edit starts: 1, or where help was asked for
    for (;;) {
      const int rulerRow = PatternRow(set_) - 1;
      WriteInside(rulerRow, kPatternColumn, "12345678", Colour::List);
      std::string edited = patterns_[static_cast<std::size_t>(set_)];
      ui.windows.SetTextAttr(s_.Col(Colour::FieldActive));
      // The pattern is always eight characters: the cursor stays on them.
      const EditResult r = EditLine(ui, edited, PatternRow(set_), kPatternColumn, kFlagsPerSet, std::exchange(start, 1),
                                    false, allowed::FlagChars(), terminators::EnterEscF1F10UpDown(), {},
                                    CursorReach::InsideTheField);
      std::uint8_t key = r.terminator;
      if (key == 13) key = scan::kDown;
      WriteInside(rulerRow, kPatternColumn, std::string(kFlagsPerSet, ' '), Colour::InfoText);
      if (key == 27 || key == scan::kUp || key == scan::kDown) {
        patterns_[static_cast<std::size_t>(set_)] = FlagPatternOf(edited);
      }
      SoundEffect(ui.console, SoundKind::Tick);
      WritePattern(set_, Colour::List);
      if (key == scan::kUp) set_ = (set_ + kSets - 1) % kSets;
      if (key == scan::kDown) set_ = (set_ + 1) % kSets;
      if (key == scan::kF1) {
        start = r.position;
        ui.screen.SetCursorShape(CursorShape::Block);
        s_.Help(HelpTopic::FlagSearch);
        ui.screen.ShowCursor();
      }
      ShowSet();
      if (key == 27) return;
    }
  }

  Session& s_;
  FlagPatterns& patterns_;
  int set_ = 0;
};

std::string FlagSearchLine(int record, const UserRecord& user) {
  return NumberedLine(record, 4, PadRight(user.Name(), 35), kLineRoom);
}

}  // namespace

std::string FlagPatternOf(const std::string& edited) {
  std::string pattern = PadRight(edited, kFlagsPerSet, '-');
  for (char& c : pattern) {
    if (c == 'x') c = 'X';
  }
  return pattern;
}

bool MatchesFlagPatterns(const FlagPatterns& patterns, const UserRecord& user) {
  for (int set = 0; set < kSets; ++set) {
    const std::size_t first = patterns[static_cast<std::size_t>(set)].find('X');
    // Without an X, find returns npos, which is far above 8, so the set is skipped; if all four
    // are unmarked nobody matches. For "--X-----" first is 2, and the shift, done before the &,
    // brings bit 2 down to be tested. One matching set is enough.
    if (first < kFlagsPerSet && (user.Flag(set) >> first & 1) != 0) return true;
  }
  return false;
}

std::optional<FlagPatterns> EditFlagPatterns(Session& s) {
  FlagPatterns patterns;
  // The array starts with empty strings; filling it gives the dialog eight visible positions per
  // set to draw.
  patterns.fill(kNoFlags);
  if (!FlagPatternDialog(s, patterns).Run()) return std::nullopt;
  return patterns;
}

std::optional<int> FlagSearch(Session& s, const ListedUsersAction& onAltV) {
  const std::optional<FlagPatterns> patterns = EditFlagPatterns(s);
  if (!patterns) return std::nullopt;
  const FoundList found = ScanForUsers(
      s, ProgressCount::RecordNumber,
      [patterns = *patterns](const UserRecord& user) { return MatchesFlagPatterns(patterns, user); }, FlagSearchLine);
  return ShowFoundUsers(
      s, found, FoundUsersWindow{18, 44, std::string("\xB4 Press ") + kEnterGlyph + " to pick or ESC to exit \xC3"},
      onAltV);
}

}  // namespace orv
