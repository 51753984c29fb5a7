/*
 * Puts generation 1, the users as kept before the last pass, back in place from a menu item.
 * AddUndoItem adds that item only while the generation is found; UndoLastPass looks it up again,
 * asks, checks that the user files may be replaced and runs the restore pass, at first without
 * force. What a run has to say is collected in an UndoView and shown once its outcome is known.
 */
#include "maintenance/UndoLastPass.h"

#include <algorithm>

#include "maintenance/RestorePass.h"
#include "replacement/PassGenerations.h"
#include "replacement/PassMessages.h"
#include "replacement/UserFileReplacement.h"
#include "tui/Dialogs.h"

namespace orv {

namespace {

constexpr const char* kUndoItem = "Undo the last pass";
// A notice line fits the screen.
constexpr std::size_t kLongestLine = 70;

std::string Fitted(const std::string& line) {
  // A line of 70 characters stays whole; one of 71 becomes its first 67 and three dots, 70 again.
  return line.size() <= kLongestLine ? line : line.substr(0, kLongestLine - 3) + "...";
}

// The lines and Yes/No below them; No is the default.
bool Ask(Session& s, std::vector<std::string> lines) {
  std::size_t longest = 0;
  for (std::string& line : lines) {
    line = Fitted(line);
    longest = std::max(longest, line.size());
  }
  const ScopedWindow window = OpenPassNotice(s, lines, 2);
  s.ui.windows.WriteTitle(5, s.Col(Colour::WindowTitle), std::string("  Use \x1B, \x1A and ") + kEnterGlyph + "  ");
  // " Yes  No " centred under the lines.
  return AskYesNo(s.ui, static_cast<int>(lines.size()) + 3, static_cast<int>(longest) / 2 - 1, false);
}

class UndoView final : public PairPassView {
 public:
  void Notice(const std::vector<std::string>& lines) override {
    for (const std::string& line : lines) notices.push_back(Fitted(line));
  }
  std::vector<std::string> notices;
};

}  // namespace

int AddUndoItem(const Session& s, MenuCommand& menu, std::string& enabled) {
  if (!FindGeneration(GenerationDirectory(s), 1)) return 0;
  // Before the separator and the item that returns to the viewer.
  const std::size_t at = menu.items.size() - 2;
  // Padded with blanks to the width of the menu's last item, which must be at least as long as
  // kUndoItem because the subtraction is unsigned.
  menu.items.insert(menu.items.begin() + static_cast<std::ptrdiff_t>(at),
                    std::string(kUndoItem) + std::string(menu.items.back().size() - std::string(kUndoItem).size(), ' '));
  enabled = std::string(menu.enabled).insert(at, "1");
  menu.enabled = enabled.c_str();
  ++menu.place.height;
  // Item numbers count from 1: in a menu of 5 items the new one goes in at index 3 and is number
  // 4.
  return static_cast<int>(at) + 1;
}

bool UndoLastPass(Session& s) {
  const std::optional<PassGeneration> generation = FindGeneration(GenerationDirectory(s), 1);
  if (!generation || !generation->record) {
    ShowPassNotice(s, GenerationUnusableLines(s, 1));
    return false;
  }
  if (!Ask(s, {"Put the users back as they were before the last pass:", generation->record->pass,
               "of " + generation->record->time + "?"})) {
    return false;
  }
  if (!MayReplaceUserFiles(s)) return false;
  RestoreChoice choice{.generation = 1, .force = false};
  for (;;) {
    // A new view for each round, so that the notices of a refused first run do not appear after
    // the forced one.
    UndoView view;
    const RestoreOutcome outcome = RunRestorePass(s, view, choice);
    if (outcome.done) {
      view.notices.insert(view.notices.begin(),
                          {"The users are back as they were before the last pass:",
                           Fitted(generation->record->pass), std::to_string(outcome.records) + " records put back."});
      ShowPassNotice(s, view.notices);
      return true;
    }
    // Only a run refused for changed users, and not yet forced, leads to the second question. A
    // forced run that fails ends here, so the loop runs twice at most.
    if (!outcome.changedSince.changed || choice.force) {
      ShowPassNotice(s, view.notices);
      return false;
    }
    std::vector<std::string> question = ChangedSinceLines(generation->record->pass, outcome.changedSince);
    question.emplace_back("Undo the pass anyway and lose those changes?");
    if (!Ask(s, question)) return false;
    choice.force = true;
  }
}

}  // namespace orv
