#include "search/FoundUsers.h"

#include "data/RecordBlockReader.h"
#include "data/UserRecord.h"
#include "tui/Dialogs.h"
#include "tui/ProgressBar.h"
#include "tui/ScopedWindow.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// The progress bar's place: row 4 of the scan window's inside.
constexpr int kBarRow = 12, kBarColumn = 29, kBarWidth = 21;

std::string SearchKeyBar(std::initializer_list<KeyWord> words) {
  std::vector<KeyWord> all{{1, "n/a"}};
  all.insert(all.end(), words);
  return FunctionKeyBar(all);
}

// The found-users list's bar: the search's, with Alt-V over the labels of
// F9 and F10 (labels are eight columns apart), which a click there is.
constexpr int kAltVLabel = 8;
const std::string kAltVText = "Alt-V Validate ";

std::string FoundUsersKeyBar() { return SearchKeyBar({}).replace(8 * kAltVLabel, kAltVText.size(), kAltVText); }

}  // namespace

void ShowSearchKeyBar(Session& s, std::initializer_list<KeyWord> words) {
  ShowKeyBarRow(s.ui, SearchKeyBar(words), scan::kF1, s.Col(Colour::Highlight));
}

std::string NumberedLine(int record, int numberWidth, const std::string& rest, std::size_t maxLength) {
  const std::string number = RightAligned(record, numberWidth);
  const bool roomForTwo = number.size() + 2 + rest.size() <= maxLength;
  return number + (roomForTwo ? "  " : " ") + rest;
}

std::string UserSummaryLine(int record, const UserRecord& user) {
  constexpr std::size_t kLineRoom = 73;
  const std::string rest = PadRight(std::string(user.NameView().substr(0, 25)), 25) + " " +
                           PadRight(std::string(user.CityView().substr(0, 18)), 18) + " " +
                           RightAligned(user.SecLvl(), 5) + " " + PadRight(std::string(user.LastDateView()), 8) + " " +
                           RightAligned(user.Times(), 5);
  return NumberedLine(record, 5, rest, kLineRoom);
}

FoundList ScanForUsers(Session& s, ProgressCount count, const UserMatch& matches, FoundLine lineOf) {
  s.viewer.lastSearch = matches;
  WindowStack& w = s.ui.windows;
  const ScopedWindow window = ScopedWindow::Padded(
      w, BoxSpec{.row = 8, .column = 26, .height = 7, .width = 27, .textAttr = s.Col(Colour::DialogText),
                 .frameAttr = s.Col(Colour::WindowFrame), .frameStyle = kDoubleFrame, .shadowAttr = MakeAttr(7, 0),
                 .shadowType = kLeftShadow});
  w.WriteCentred(2, "Scanning user records");
  FoundList found{.lines = {}, .users = {}, .lineOf = std::move(lineOf)};
  const long done = count == ProgressCount::RecordsRead ? 1 : 0;
  ProgressBar bar(s.ui, kBarRow, kBarColumn, s.board.LastRecordNumber(), kBarWidth, s.Col(Colour::List));
  RecordBlockReader records(s.board.users());
  UserRecord user;
  while (found.lines.count() < kMaxFoundUsers) {
    const std::optional<NumberedRecord> record = records.Next();
    if (!record) break;
    bar.Show(record->number + done);
    user.Assign(record->bytes);
    if (matches(user)) {
      found.lines.Add(found.lineOf(record->number, user), record->number);
      found.users.push_back({record->number, std::string(user.NameView())});
    }
  }
  return found;
}

namespace {

// The found users' lines made again from their records as the file now
// holds them; a record that cannot be read keeps its line.
PickItems LinesReadAgain(Session& s, const FoundList& found, const PickItems& shown) {
  PickItems lines;
  UserRecord user;
  for (int i = 1; i <= shown.count(); ++i) {
    const int record = shown.Record(i);
    lines.Add(s.board.users().TryReadAt(record, user.bytes()) ? found.lineOf(record, user) : std::string(shown.Text(i)),
              record);
  }
  return lines;
}

}  // namespace

std::optional<int> ShowFoundUsers(Session& s, const FoundList& found, const FoundUsersWindow& window,
                                  const ListedUsersAction& onAltV) {
  if (found.lines.count() == kMaxFoundUsers) s.Error(ErrorNumber::MatchLimitReached);
  if (found.lines.empty()) {
    s.Error(ErrorNumber::NothingFound);
    return std::nullopt;
  }
  WindowStack& w = s.ui.windows;
  ScopedWindow list = ScopedWindow::Plain(
      w, BoxSpec{.row = 2, .column = window.column, .height = 23, .width = window.width,
                 .textAttr = s.Col(Colour::List), .frameAttr = s.Col(Colour::WindowFrame),
                 .frameStyle = kDoubleSidedFrame});
  w.WriteTitle(2, s.Col(Colour::WindowTitle),
               "\xB4  List of the " + LongToStr(found.lines.count()) + " found users  \xC3");
  w.WriteTitle(5, s.Col(Colour::WindowTitle), window.bottomTitle);
  const Key altVKey{0, scan::AltLetter('V')};
  std::optional<ScopedKeyBar> bar;
  if (onAltV) bar.emplace(s.ui, FoundUsersKeyBar(), s.Col(Colour::Highlight),
                          std::vector<LabelKey>{{kAltVLabel, altVKey}, {kAltVLabel + 1, altVKey}});
  PickItems lines = found.lines;
  const auto altV = [&](const Key& key, int item) -> std::optional<int> {
    if (!onAltV || key != altVKey) return std::nullopt;
    onAltV(s, found.users);
    lines = LinesReadAgain(s, found, lines);  // the users as Alt-V left them
    return item;
  };
  const int picked = PickList(s.ui, lines, 1, MakeAttr(14, 0), altV);
  list.Close();
  if (picked <= 0) return std::nullopt;
  return lines.Record(picked);
}

}  // namespace orv
