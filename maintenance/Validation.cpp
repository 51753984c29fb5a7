/*
 * Applies a validation preset picked from a menu, either to the user shown or to the users of a
 * list. Both commands begin with ChoosePreset and stop before any write when it returns nothing.
 * For the shown user the preset changes the copy in s.viewer.user, which is then written. For a
 * list, a read-only check and a confirmation come around the choice, and ApplyPresetToListed then
 * runs the pass and logs which users it took and which it left alone.
 */
#include "maintenance/Validation.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/Cp437.h"
#include "session/AuditLog.h"
#include "session/MenuCommand.h"
#include "tui/Dialogs.h"
#include "tui/ScopedWindow.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// The menu is 7 columns wider than its items, so items of 66 make it 73 wide, within the 80
// columns of the screen.
constexpr std::size_t kWidestItem = 66;

// "1 Regular: level 20, +A1, -D8", cut to the menu's room.
std::string PresetItem(int number, const ValidationPreset& preset) {
  return (std::to_string(number) + " " + preset.name + ": " + preset.Description()).substr(0, kWidestItem);
}

// The preset chosen from the menu of those ORV.INI sets; none after Esc,
// or when there is none (said in a box).
std::optional<ValidationPreset> ChoosePreset(Session& s) {
  std::vector<const ValidationPreset*> presets;
  std::vector<std::string> items;
  for (std::size_t i = 0; i < s.settings.validationPresets.size(); ++i) {
    if (const auto& preset = s.settings.validationPresets[i]) {
      // `presets` and the first entries of `items` grow together, so a menu position leads back to
      // its preset. The number in the text is that of the setting instead: with only presets 1 and
      // 4 set, the menu shows 1 and 4 at positions 1 and 2.
      presets.push_back(&*preset);
      items.push_back(PresetItem(static_cast<int>(i) + 1, *preset));
    }
  }
  if (presets.empty()) {
    ShowMessage(s.ui, "No presets: validate_1 ... validate_9 in ORV.INI");
    return std::nullopt;
  }
  items.push_back(std::string(20, '\xC4'));
  items.push_back("Cancel");
  std::size_t widest = 0;
  for (const std::string& item : items) widest = std::max(widest, item.size());
  // Every item gets the same width, the separator and Cancel included. With a widest item of 30
  // the menu is 37 wide and starts at column 22.
  for (std::string& item : items) item = PadRight(item, widest);
  const int width = static_cast<int>(widest) + 7, height = static_cast<int>(items.size()) + 4;
  // One digit for each item: three presets give "11101", where the 0 keeps the separator from
  // being chosen and the last 1 belongs to Cancel.
  const std::string enabled = std::string(presets.size(), '1') + "01";
  std::optional<ValidationPreset> chosen;
  RunMenuCommand(s, {.place = {6, (80 - width) / 2 + 1, height, width, MakeAttr(7, 0)},
                     .title = "  Validate  ",
                     .items = items,
                     .enabled = enabled.c_str(),
                     .helpPage = HelpTopic::Validate,
                     .run =
                         [&](int item) {
                           // Menu positions count from 1, the vector from 0. The preset is copied,
                           // so the result does not depend on the settings or on the local
                           // pointers.
                           chosen = *presets[static_cast<std::size_t>(item - 1)];
                           return MenuStep::Close;
                         },
                     .closesBeforeItem = true});
  return chosen;
}

// "#12 Jens Andersen, #40 Kari Hansen", as the log writes names.
std::string UserNames(const ListedUsers& users) {
  std::string names;
  for (const ListedUser& user : users) {
    names += (names.empty() ? "#" : ", #") + std::to_string(user.record) + " " + Cp437GlyphsToUtf8(user.name);
  }
  return names;
}

bool ConfirmForListed(Session& s, const ValidationPreset& preset, std::size_t count) {
  const std::string question = preset.name + " for " + std::to_string(count) + (count == 1 ? " user?" : " users?");
  // A question of up to 18 characters gets the smallest width, 24; one of 30 gets 36 and starts at
  // column 23.
  const int width = std::max(24, static_cast<int>(question.size()) + 6);
  const auto window = ScopedWindow::Padded(
      s.ui.windows, BoxSpec{.row = 9, .column = (80 - width) / 2 + 1, .height = 6, .width = width,
                            .textAttr = s.Col(Colour::DialogText), .frameAttr = s.Col(Colour::WindowFrame),
                            .frameStyle = kDoubleFrame, .shadowAttr = s.Col(Colour::Shadow),
                            .shadowType = kLeftShadow});
  s.ui.windows.WriteTitle(2, s.Col(Colour::WindowTitle), "  Validate  ");
  s.ui.windows.WriteCentred(2, question);
  return AskYesNo(s.ui, 4, width / 2 - 6, false);
}

}  // namespace

CommandResult ValidateShownUser(Session& s) {
  const std::optional<ValidationPreset> preset = ChoosePreset(s);
  if (!preset) return CommandResult::SameRecord();
  // The preset has to be applied first, because WriteCurrentUser takes no user and works on the
  // session's state.
  preset->ApplyTo(s.viewer.user);
  s.WriteCurrentUser();
  return CommandResult::SameRecord();
}

RewriteOutcome ApplyPresetToListed(Session& s, PassProgress& progress, const ValidationPreset& preset,
                                   const ListedUsers& users) {
  const std::string pass = "Validation " + preset.name;
  const RewriteOutcome done =
      RewriteListedUsers(s, progress, pass, users, [&](UserRecord& user) { preset.ApplyTo(user); });
  std::string line = pass + " (" + preset.Description() + ") for " + std::to_string(done.rewritten) + " of " +
                     std::to_string(users.size()) + " listed users: ";
  ListedUsers rewritten;
  // The outcome lists only the users left alone. The others are found by taking those out of
  // `users`, which keeps them in list order: #12, #40 and #77 with #40 left alone give #12 and
  // #77.
  const auto wasRewritten = [&](const ListedUser& u) {
    return std::ranges::find(done.leftAlone, u) == done.leftAlone.end();
  };
  std::ranges::copy_if(users, std::back_inserter(rewritten), wasRewritten);
  line += UserNames(rewritten);
  if (!done.leftAlone.empty()) line += "; left alone, no longer at their records: " + UserNames(done.leftAlone);
  LogAudit(s, line);
  return done;
}

void ValidateListedUsers(Session& s, const ListedUsers& users) {
  // Asked before the menu opens, so that nobody chooses and confirms a preset for a board that
  // cannot be written.
  if (s.ReadOnly()) return s.SayReadOnly();
  const std::optional<ValidationPreset> preset = ChoosePreset(s);
  if (!preset || !ConfirmForListed(s, *preset, users.size())) return;
  // Declared outside the block below, whose end closes the progress window before the result is
  // shown.
  RewriteOutcome done;
  {
    const std::uint8_t info = s.Col(Colour::InfoText);
    const auto window = ScopedWindow::Padded(
        s.ui.windows, BoxSpec{.row = 8, .column = 23, .height = 7, .width = 33, .textAttr = info, .frameAttr = info,
                              .frameStyle = kDoubleFrame, .shadowAttr = s.Col(Colour::Shadow),
                              .shadowType = kLeftShadow});
    s.ui.windows.WriteTitle(2, info, "  Validate  ");
    s.ui.windows.WriteCentred(2, "Validating the listed users");
    BarProgress bar(s.ui, ProgressBarPlace{12, 26, 27, info});
    done = ApplyPresetToListed(s, bar, *preset, users);
  }
  std::string message = preset->name + " set for " + std::to_string(done.rewritten) + " users";
  if (!done.leftAlone.empty()) message += ", " + std::to_string(done.leftAlone.size()) + " moved: left alone";
  ShowMessage(s.ui, message);
}

}  // namespace orv
