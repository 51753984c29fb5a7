#include "search/TextSearch.h"

#include "search/SearchFold.h"
#include "tui/Dialogs.h"
#include "tui/LineEditor.h"
#include "tui/ScopedWindow.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

constexpr int kInputRow = 4;
// The list window's inside holds 73 characters from its text column.
constexpr std::size_t kLineRoom = 73;

struct InputField {
  int column, width;
};

InputField FieldOf(SearchKind kind) {
  switch (kind) {
    case SearchKind::Name: return {3, 25};
    case SearchKind::City: return {6, 20};
    case SearchKind::Password: return {8, 15};
  }
  return {3, 25};
}

std::string FieldText(SearchKind kind, const UserRecord& user) {
  switch (kind) {
    case SearchKind::Name: return user.Name();
    case SearchKind::City: return user.City();
    case SearchKind::Password: return user.Password();
  }
  return {};
}

// The search text, or nothing after Esc.
std::optional<std::string> AskSearchText(Session& s, SearchKind kind) {
  Tui& ui = s.ui;
  WindowStack& w = ui.windows;
  ShowSearchKeyBar(s, "0      ");
  const ScopedWindow window = ScopedWindow::Padded(
      w, BoxSpec{.row = 8, .column = 24, .height = 7, .width = 31, .textAttr = s.Col(Colour::DialogText),
                 .frameAttr = s.Col(Colour::WindowFrame), .frameStyle = kDoubleFrame, .shadowAttr = MakeAttr(7, 0),
                 .shadowType = kLeftShadow});
  w.WriteTitle(2, s.Col(Colour::WindowTitle), "  Find user  ");
  w.WriteInWindow(2, 3, "Please input searchstring");
  ui.screen.ShowCursor();
  w.SetTextAttr(s.Col(Colour::Highlight));
  const InputField field = FieldOf(kind);
  std::string text;
  EditResult edit;
  for (;;) {
    edit =
        EditLine(ui, text, kInputRow, field.column, field.width, 1, true, SearchTextChars(), terminators::EnterEscF1());
    if (edit.terminator != scan::kF1) break;
    ui.screen.HideCursor();
    s.Help("006");
    ui.screen.ShowCursor();
  }
  ui.screen.HideCursor();
  if (edit.terminator == 27) return std::nullopt;
  return text;
}

}  // namespace

TextMatcher::TextMatcher(SearchKind kind, const std::string& searchText)
    : kind_(kind), folded_(SearchFold(searchText)) {}

bool TextMatcher::Matches(const UserRecord& user) const {
  const std::string field = SearchFold(FieldText(kind_, user));
  return !field.empty() && field.find(folded_) != std::string::npos;
}

std::optional<std::string> TextMatcher::LineFor(int record, const UserRecord& user) const {
  if (!Matches(user)) return std::nullopt;
  return TextSearchLine(record, user);
}

std::string TextSearchLine(int record, const UserRecord& user) {
  const std::string rest = PadRight(user.Name(), 25) + " " + PadRight(user.City(), 20) + " " +
                           PadRight(std::string(user.Password().size(), '\x09'), 15);
  return NumberedLine(record, 4, rest, kLineRoom);
}

void SearchByText(Session& s, SearchKind kind, int& recordNumber) {
  const std::optional<std::string> text = AskSearchText(s, kind);
  if (!text) return;
  const TextMatcher matcher(kind, *text);
  const PickItems found = ScanForUsers(
      s, ProgressCount::RecordsRead, [&](int record, const UserRecord& user) { return matcher.LineFor(record, user); });
  ShowFoundUsers(
      s, found,
      FoundUsersWindow{3, 76, std::string("\xB4 Press ") + kEnterGlyph + " to pick a user or ESC to exit \xC3"},
      recordNumber);
}

}  // namespace orv
