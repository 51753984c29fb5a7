/*
 * Finds the shown user's questionnaire entry, lays it out in a window and lets the sysop scroll it
 * or raise the user's level. ShowQuestionnaire reads the answers, opens a hint window and the
 * entry window, and hands the lines to an EntryView. Its Run method loops over drawing, reading a
 * key and either leaving or changing top_, the number of the first line shown. An upgrade changes
 * the session's user record in memory, and ShowQuestionnaire writes it once the windows are
 * closed.
 */
#include "reports/QuestionnaireWindow.h"

#include <algorithm>

#include "data/AnswersFile.h"
#include "reports/QuestionnaireLines.h"
#include "tui/Dialogs.h"
#include "tui/Keyboard.h"
#include "tui/ScopedWindow.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

constexpr int kRows = 16;
constexpr int kFrameColumn = 78;

// The window's keys in one byte: extended keys by their scan codes, letters
// upper-cased, so the letters with the codes of the cursor keys move too.
namespace code {
constexpr std::uint8_t kEnter = 13, kEsc = 27, kNo = 'N', kYes = 'Y';
constexpr std::uint8_t kHome = scan::kHome, kUp = scan::kUp, kPgUp = scan::kPgUp, kEnd = scan::kEnd,
                       kDown = scan::kDown, kPgDn = scan::kPgDn;
}  // namespace code

// Extended keys arrive with ch 0 and are told by their scan code. Keys outside the list are
// dropped without a sound, so the caller gets only codes it handles.
std::uint8_t ReadWindowKey(Tui& ui) {
  for (;;) {
    const Key key = ui.keyboard.ReadKeyCodes();
    const std::uint8_t k = key.ch == 0 ? key.scan : UpCaseChar(key.ch);
    switch (k) {
      case code::kEnter: case code::kEsc: case code::kNo: case code::kYes: case code::kHome: case code::kUp:
      case code::kPgUp: case code::kEnd: case code::kDown: case code::kPgDn:
        SoundEffect(ui.console, SoundKind::Tick);
        return k;
      default: break;
    }
  }
}

// The display lines 1 .. n - 1, n the number of the next free line; the
// lines behind the entry's are empty.
class EntryView {
 public:
  EntryView(Session& s, std::vector<std::string> lines) : s_(s), lines_(std::move(lines)) {
    // Taken before the padding, so it counts the entry's lines alone: 20 lines give 21. The
    // padding is needed because Draw can reach past them; with 15 lines it still shows 16 rows.
    n_ = static_cast<int>(lines_.size()) + 1;
    lines_.resize(kQuestionnaireLinesMax);
  }

  // True when the sysop upgraded the user.
  bool Run(UserRecord& user) {
    for (;;) {
      Draw();
      const std::uint8_t k = ReadWindowKey(s_.ui);
      if (k == code::kYes) {
        // Checked at the key as well, since Y is accepted even when no hint offers it; it then
        // leaves the window with the level unchanged.
        if (s_.config.UpgradeLevel() <= user.SecLvl()) return false;
        user.SetSecLvl(s_.config.UpgradeLevel());
        return true;
      }
      if (k == code::kNo || k == code::kEnter || k == code::kEsc) return false;
      Move(k);
    }
  }

  // True from 17 lines on, one more than the window shows, as n_ is the line count plus one.
  bool Scrolls() const { return n_ > kRows + 1; }

 private:
  void Draw() {
    WindowStack& w = s_.ui.windows;
    w.SetTextAttr(s_.Col(Colour::DialogText));
    // A full page of 16 lines from top_, or just the entry's own lines when there are 14 or fewer.
    const int last = n_ > kRows - 1 ? top_ + kRows - 1 : n_ - 1;
    for (int i = top_; i <= last; ++i) w.WriteInWindow(i - top_ + 1, 1, " " + lines_[static_cast<std::size_t>(i - 1)]);
    if (Scrolls()) DrawScrollBar(s_.ui, 5, kFrameColumn, top_, n_ - kRows, 11, s_.Col(Colour::List));
  }

  void Move(std::uint8_t k) {
    WindowStack& w = s_.ui.windows;
    switch (k) {
      case code::kDown:
        if (n_ > kRows - 1 && top_ + kRows < n_) {
          ++top_;
          w.ScrollInterior('U');
        }
        break;
      case code::kUp:
        if (top_ > 1) {
          --top_;
          w.ScrollInterior('D');
        }
        break;
      case code::kHome:
        if (top_ > 1) {
          w.ClrScr();
          top_ = 1;
        }
        break;
      case code::kEnd:
        if (top_ < n_) {
          w.ClrScr();
          // The lowest start that still fills the page; a short entry would give zero or less, so
          // it stays at 1.
          top_ = std::max(n_ - kRows, 1);
        }
        break;
      case code::kPgUp:
        top_ = std::max(top_ - kRows, 1);
        w.ClrScr();
        break;
      case code::kPgDn:
        // Capped at the same start as End: with 40 lines top_ goes 1, 17, 25.
        top_ = std::max(std::min(top_ + kRows, n_ - kRows), 1);
        w.ClrScr();
        break;
      default: break;
    }
  }

  Session& s_;
  std::vector<std::string> lines_;
  int n_ = 1;
  int top_ = 1;
};

}  // namespace

CommandResult ShowQuestionnaire(Session& s) {
  UserRecord& user = s.viewer.user;
  const auto lines = ReadAnswerLines(AnswersFilePath(s.config, s.board.Directory()));
  if (!lines) {
    s.Error(ErrorNumber::QuestionnaireNotFound);
    return CommandResult::SameRecord();
  }
  WindowStack& w = s.ui.windows;
  ScopedWindow working = ShowWorking(s.ui);
  const auto entry = FindAnswers(*lines, user.Name(), kWindowHeaderMark);
  working.Close();
  if (!entry) {
    s.Error(ErrorNumber::UserNotInQuestionnaire);
    return CommandResult::SameRecord();
  }

  // The same test as in Run, so the hint for Y appears only when the key would change the level.
  const bool canUpgrade = s.config.UpgradeLevel() > user.SecLvl();
  const BoxSpec box{.row = 2, .column = 3, .height = 18, .width = 76, .textAttr = s.Col(Colour::DialogText),
                    .frameAttr = s.Col(Colour::WindowFrame), .frameStyle = kDoubleFrame};
  BoxSpec hintBox = box;
  hintBox.row = 20;
  hintBox.height = canUpgrade ? 4 : 3;
  // Opened before the entry window and closed after it, as the order of a window stack requires.
  auto hints = ScopedWindow::Plain(w, hintBox);
  w.WriteCentred(1, std::string("Press ESC, ") + kEnterGlyph + " or 'N' to leave questionnaire window.");
  if (canUpgrade) w.WriteCentred(2, "Press 'Y' to upgrade the security for the user.");
  auto entryWindow = ScopedWindow::Plain(w, box);
  w.WriteTitle(2, s.Col(Colour::WindowTitle), "\xB5  Questionnaire information  \xC6");

  EntryView view(s, QuestionnaireLines(*entry));
  // The arrows are drawn once, here; Draw repaints only the text and the bar.
  if (view.Scrolls()) {
    s.ui.screen.WriteAt(4, kFrameColumn, "\x18", s.Col(Colour::List));
    s.ui.screen.WriteAt(17, kFrameColumn, "\x19", s.Col(Colour::List));
  }
  const bool upgraded = view.Run(user);
  entryWindow.Close();
  hints.Close();
  w.SetTextAttr(s.Col(Colour::Value));
  if (upgraded) s.WriteCurrentUser();
  return CommandResult::SameRecord();
}

}  // namespace orv
