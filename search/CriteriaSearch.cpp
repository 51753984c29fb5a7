#include "search/CriteriaSearch.h"

#include <array>

#include "data/UserFigures.h"
#include "search/FoundUsers.h"
#include "search/SearchFold.h"
#include "search/TextSearch.h"
#include "tui/Dialogs.h"
#include "tui/LineEditor.h"
#include "tui/ScopedWindow.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

constexpr long kHighestNumber = 65535;

// The form's fields in the order Enter goes through them: the three ranges,
// the four flag sets, the text. Rows and columns of the window's inside.
struct FormField {
  int row, column, width;
};
constexpr int kRangeFields = 6, kFlagFields = 4, kTextField = kRangeFields + kFlagFields, kFields = kTextField + 1;
constexpr std::array<FormField, kFields> kForm = {{
    {2, 24, 5}, {2, 35, 5}, {3, 24, 5}, {3, 35, 5}, {4, 24, 5}, {4, 35, 5},
    {7, 12, 8}, {7, 24, 8}, {7, 36, 8}, {7, 48, 8},
    {9, 24, 25},
}};
constexpr const char* kRangeNames[] = {"Security level", "Days since call", "Times called"};

// What the sysop typed into each field.
using FormTexts = std::array<std::string, kFields>;

const CharSet& CharsOf(int field) {
  if (field < kRangeFields) return allowed::Digits();
  if (field < kTextField) return allowed::FlagChars();
  return SearchTextChars();
}

// A range's two fields as numbers; the message on a number above 65535 or a
// lower bound above the upper one, and the field it concerns.
struct FormFault {
  int field;
  std::string message;
};

std::optional<FormFault> ReadRange(const FormTexts& texts, int range, NumberRange& out) {
  const std::string name = kRangeNames[range];
  for (int end = 0; end < 2; ++end) {
    const std::string& text = texts[static_cast<std::size_t>(2 * range + end)];
    if (text.empty()) continue;
    const long value = StrToLong(text);
    if (value > kHighestNumber) return FormFault{2 * range + end, name + ": at most 65535"};
    (end == 0 ? out.from : out.to) = value;
  }
  if (out.from && out.to && *out.from > *out.to) return FormFault{2 * range, name + ": \"from\" is above \"to\""};
  return std::nullopt;
}

class CriteriaForm {
 public:
  explicit CriteriaForm(Session& s) : s_(s) {}

  // The criteria when Enter leaves the last field, none after Esc.
  std::optional<SearchCriteria> Run() {
    Tui& ui = s_.ui;
    WindowStack& w = ui.windows;
    ShowSearchKeyBar(s_);
    const ScopedWindow window = ScopedWindow::Padded(
        w, BoxSpec{.row = 6, .column = 11, .height = 13, .width = 58, .textAttr = s_.Col(Colour::DialogText),
                   .frameAttr = s_.Col(Colour::WindowFrame), .frameStyle = kDoubleFrame,
                   .shadowAttr = MakeAttr(7, 0), .shadowType = kLeftShadow});
    w.WriteTitle(2, s_.Col(Colour::WindowTitle), "  Query by criteria  ");
    for (int range = 0; range < 3; ++range) {
      w.WriteInWindow(2 + range, 2, PadRight(kRangeNames[range], 17) + "from");
      w.WriteInWindow(2 + range, 31, "to");
    }
    w.WriteInWindow(6, 2, "Flags");
    for (int set = 0; set < kFlagFields; ++set) {
      const FormField& f = kForm[static_cast<std::size_t>(kRangeFields + set)];
      w.WriteInWindow(6, f.column, "12345678");
      w.WriteInWindow(7, f.column - 2, std::string(1, static_cast<char>('A' + set)));
    }
    w.WriteInWindow(9, 2, "Name or city");
    w.WriteInWindow(11, 2, std::string("Empty fields: no condition.  ") + kEnterGlyph + " next, search");
    for (int field = 0; field < kFields; ++field) DrawField(field);
    ui.screen.ShowCursor();
    const std::optional<SearchCriteria> criteria = EditFields();
    ui.screen.HideCursor();
    return criteria;
  }

 private:
  void DrawField(int field) const {
    const FormField& f = kForm[static_cast<std::size_t>(field)];
    const WindowRecord& w = s_.ui.windows.current();
    s_.ui.screen.WriteAt(w.row + f.row, w.column + f.column,
                         PadRight(texts_[static_cast<std::size_t>(field)], static_cast<std::size_t>(f.width)),
                         s_.Col(Colour::Highlight));
  }

  std::optional<SearchCriteria> EditFields() {
    Tui& ui = s_.ui;
    int field = 0;
    for (;;) {
      const FormField& f = kForm[static_cast<std::size_t>(field)];
      ui.windows.SetTextAttr(s_.Col(Colour::Highlight));
      std::string& text = texts_[static_cast<std::size_t>(field)];
      const std::uint8_t key =
          EditLine(ui, text, f.row, f.column, f.width, 1, true, CharsOf(field), terminators::Form()).terminator;
      DrawField(field);
      switch (key) {
        case 27: return std::nullopt;
        case scan::kF1:
          ui.screen.HideCursor();
          s_.Help(HelpTopic::Criteria);
          ui.screen.ShowCursor();
          break;
        case scan::kUp: field = (field + kFields - 1) % kFields; break;
        case scan::kHome: field = 0; break;
        case scan::kEnd: field = kTextField; break;
        case scan::kDown: field = (field + 1) % kFields; break;
        default:  // Enter
          if (field < kTextField) {
            ++field;
            break;
          }
          SearchCriteria criteria;
          if (const std::optional<FormFault> fault = Read(criteria)) {
            ShowMessage(ui, fault->message);
            field = fault->field;
            break;
          }
          return criteria;
      }
    }
  }

  std::optional<FormFault> Read(SearchCriteria& criteria) const {
    NumberRange* ranges[] = {&criteria.level, &criteria.daysSinceCall, &criteria.timesCalled};
    for (int range = 0; range < 3; ++range) {
      if (std::optional<FormFault> fault = ReadRange(texts_, range, *ranges[range])) return fault;
    }
    for (int set = 0; set < kFlagFields; ++set) {
      const auto at = static_cast<std::size_t>(set);
      criteria.flags[at] = FlagPatternOf(texts_[kRangeFields + at]);
    }
    criteria.text = SearchFold(texts_[kTextField]);
    return std::nullopt;
  }

  Session& s_;
  FormTexts texts_;
};

bool AnyFlag(const FlagPatterns& patterns) {
  for (const std::string& pattern : patterns) {
    if (pattern.find('X') != std::string::npos) return true;
  }
  return false;
}

}  // namespace

bool MatchesCriteria(const SearchCriteria& c, const UserRecord& user, const ClockReading& today) {
  return c.level.Holds(user.SecLvl()) && c.timesCalled.Holds(user.Times()) &&
         c.daysSinceCall.Holds(DaysAbsent(user, today)) && (!AnyFlag(c.flags) || MatchesFlagPatterns(c.flags, user)) &&
         (c.text.empty() || FoldedContains(user.NameView(), c.text) || FoldedContains(user.CityView(), c.text));
}

std::optional<int> SearchByCriteria(Session& s, const ListedUsersAction& onAltV) {
  const std::optional<SearchCriteria> criteria = CriteriaForm(s).Run();
  if (!criteria) return std::nullopt;
  const ClockReading today = s.ui.console.Now();
  const FoundList found = ScanForUsers(
      s, ProgressCount::RecordsRead,
      [c = *criteria, today](const UserRecord& user) { return MatchesCriteria(c, user, today); }, UserSummaryLine);
  return ShowFoundUsers(s, found, TextSearchWindow(), onAltV);
}

}  // namespace orv
