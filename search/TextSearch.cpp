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

// The text cut to width, then blanks up to width.
void AppendPadded(std::string& line, std::string_view text, std::size_t width) {
  // Cutting first keeps the subtraction below from wrapping around: 30 characters for a width of
  // 25 become 25 and get 0 blanks, while 10 get 15.
  text = text.substr(0, width);
  line += text;
  line.append(width - text.size(), ' ');
}

struct InputField {
  int column, width;
};

// Each width equals that field's column in TextSearchLine. Narrower fields start further right, so
// all three centre near column 16 of the window: 3 + 25/2, 6 + 20/2, 8 + 15/2.
InputField FieldOf(SearchKind kind) {
  switch (kind) {
    case SearchKind::Name: return {3, 25};
    case SearchKind::City: return {6, 20};
    case SearchKind::Password: return {8, 15};
  }
  return {3, 25};
}

std::string_view FieldText(SearchKind kind, const UserRecord& user) {
  switch (kind) {
    case SearchKind::Name: return user.NameView();
    case SearchKind::City: return user.CityView();
    case SearchKind::Password: return user.PasswordView();
  }
  return {};
}

// The search text, or nothing after Esc.
std::optional<std::string> AskSearchText(Session& s, SearchKind kind) {
  Tui& ui = s.ui;
  WindowStack& w = ui.windows;
  ShowSearchKeyBar(s);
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
    s.Help(HelpTopic::Find);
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
  const std::string_view field = FieldText(kind_, user);
  // An empty search text is found in everything, even in an empty field, so the first test is what
  // keeps users without a city, say, out of that list.
  return !field.empty() && FoldedContains(field, folded_);
}

FoundUsersWindow TextSearchWindow() {
  return FoundUsersWindow{3, 76, std::string("\xB4 Press ") + kEnterGlyph + " to pick a user or ESC to exit \xC3"};
}

std::string TextSearchLine(int record, const UserRecord& user) {
  // The password is shown as circles, one for each of its characters.
  constexpr std::string_view kCircles = "\x09\x09\x09\x09\x09\x09\x09\x09\x09\x09\x09\x09\x09\x09\x09";
  std::string rest;
  rest.reserve(kLineRoom);
  AppendPadded(rest, user.NameView(), 25);
  rest += ' ';
  AppendPadded(rest, user.CityView(), 20);
  rest += ' ';
  // The circles are cut to the password's length, at most 15, so the line gives away the length
  // but not the characters. With the two blanks, rest is 25 + 1 + 20 + 1 + 15 = 62 characters.
  AppendPadded(rest, kCircles.substr(0, user.PasswordView().size()), 15);
  return NumberedLine(record, 4, rest, kLineRoom);
}

std::optional<int> SearchByText(Session& s, SearchKind kind, const ListedUsersAction& onAltV) {
  const std::optional<std::string> text = AskSearchText(s, kind);
  if (!text) return std::nullopt;
  const TextMatcher matcher(kind, *text);
  const FoundList found = ScanForUsers(
      s, ProgressCount::RecordsRead, [matcher](const UserRecord& user) { return matcher.Matches(user); },
      TextSearchLine);
  return ShowFoundUsers(s, found, TextSearchWindow(), onAltV);
}

}  // namespace orv
