/*
 * Runs the interactive editor for the settings, from opening the terminal to the closing message.
 * RunSetupScreenOnTerminal loads the file or the defaults and opens the console; RunSetupScreen
 * then alternates between the main menu and the editor of the chosen item. SetupEditor changes a
 * working copy of the record in place and redraws a Preview from it, which is how edits become
 * visible. The copy goes back into the file's bytes only when the user leaves and agrees to save,
 * and SaveConfig does the writing. Messages for stdout follow once the console has been left.
 */
#include "tools/setup/SetupScreen.h"

#include <iostream>
#include <vector>

#include "help/HelpTopics.h"
#include "help/HelpViewer.h"
#include "platform/Cp437.h"
#include "platform/DosName.h"
#include "platform/TerminalConsole.h"
#include "tools/setup/ColourWords.h"
#include "tools/setup/ConfigKeys.h"
#include "tools/setup/SetupCommand.h"
#include "tools/setup/SetupPreview.h"
#include "tui/Dialogs.h"
#include "tui/LineEditor.h"
#include "tui/Menu.h"
#include "tui/PickList.h"
#include "tui/ScopedWindow.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// The values are the items' places in the main menu's list, counted from 1, because the menu's
// result is compared with them. The dividing line takes a number as well, which makes kLeave 7. A
// new item must be added in the same place in both.
enum MenuItem { kQuestionnaire = 1, kUpgradeLevel, kFlags, kBorder, kColours, kSeparator, kLeave };

// The border's values on the screen: 0..7, then "leave the border".
constexpr int kLeaveBorder = 8;

// The key must be one that FindConfigField knows, since the result is dereferenced at once.
const ConfigField& Field(const char* key) { return *FindConfigField(key); }

// A file name for the screen: its characters in the code page, "?" for one
// the code page lacks.
std::string ShownName(const std::string& name) {
  std::string refused;
  if (const auto shown = Utf8GlyphsToCp437(name, refused)) return *shown;
  std::string shown = name;
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
  }
  return shown;
}

// The border and the colours, in the order of the list.
std::vector<const ConfigField*> ColourFields() {
  // The border has to come first in ConfigFields(): the menu opens EditColours at index 0 for the
  // border and at index 1 for the colours. The pointers refer to the entries of that table, which
  // must outlive them.
  std::vector<const ConfigField*> fields;
  for (const auto& field : ConfigFields()) {
    if (field.kind == FieldKind::Border || field.kind == FieldKind::Colour) fields.push_back(&field);
  }
  return fields;
}

// Edits the caller's config directly and keeps a copy from before the first edit for comparison.
// Each editing method draws its own preview and closes its windows on return, so the main menu
// starts from a fresh screen.
class SetupEditor {
 public:
  SetupEditor(Tui& ui, ProgramConfig& config, std::filesystem::path file, std::filesystem::path helpFile)
      : ui_(ui), config_(config), original_(config), file_(std::move(file)), helpFile_(std::move(helpFile)) {}

  // Compares contents and not actions: blink switched on and off again counts as no change, and no
  // question about saving follows.
  bool changed() const { return config_.bytes() != original_.bytes(); }

  // The menu until it is left; the chosen item's editor each time.
  int ChooseFromMainMenu() {
    // The preview paints the whole screen, so it has to be drawn before the menu's box and the
    // file name on row 24.
    const Preview preview(ui_, config_, PreviewPart::MainScreen);
    WindowStack& w = ui_.windows;
    const auto box = ScopedWindow::Padded(w, MenuBox(config_, MenuPlace{6, 26, 11, 30, config_.Col(Colour::Shadow)}));
    w.WriteTitle(2, config_.Col(Colour::MenuTitle), " Setup ");
    // Row 24 names the file edited.
    ui_.screen.WriteAt(24, 2, ShownName("ORV.CFG: " + file_.string()).substr(0, 78), config_.Col(Colour::Value));
    MenuRecord menu = ProgramMenu(config_,
                                  {"Questionnaire file  ", "Upgrade level       ", "Flag descriptions   ",
                                   "Border colour       ", "Colours             ", std::string(26, '\xC4'),
                                   "Leave setup         "},
                                  "1111101");
    menu.choice = menuChoice_;
    const int item = ChooseFromMenu(ui_, menu, [&] { Help(HelpTopic::Setup); });
    // An item of 0 means the menu was left without a choice; the remembered place is then kept.
    // Otherwise the menu reopens on the item just edited.
    if (item != 0) menuChoice_ = item;
    return item;
  }

  void Edit(int item) {
    switch (item) {
      case kQuestionnaire: EditText(Field("questionnaire_file"), "Questionnaire file (in the board's directory)"); break;
      case kUpgradeLevel: EditUpgradeLevel(); break;
      case kFlags: EditFlagDescriptions(); break;
      case kBorder: EditColours(0); break;
      case kColours: EditColours(1); break;
      default: break;
    }
  }

 private:
  void Help(HelpTopic topic) { ShowHelp(ui_, history_, helpFile_, std::string(TopicKeyword(topic))); }

  // A dialog over the main screen with one field; ◄─┘ keeps the text, Esc
  // takes it back. `accept` may refuse the text (with a beep).
  bool EditInDialog(const std::string& title, const std::string& label, std::string& text, int width,
                    const CharSet& allowed, const std::function<bool(const std::string&)>& accept) {
    const Preview preview(ui_, config_, PreviewPart::MainScreen);
    WindowStack& w = ui_.windows;
    const auto box = ScopedWindow::Padded(
        w, BoxSpec{.row = 9, .column = 10, .height = 7, .width = 60, .textAttr = config_.Col(Colour::DialogText),
                   .frameAttr = config_.Col(Colour::WindowFrame), .frameStyle = kDoubleFrame,
                   .shadowAttr = config_.Col(Colour::Shadow), .shadowType = kLeftShadow});
    w.WriteTitle(2, config_.Col(Colour::WindowTitle), " " + title + " ");
    w.WriteTitle(5, config_.Col(Colour::WindowTitle), std::string(" ") + kEnterGlyph + " keeps, Esc takes back ");
    w.MoveCursor(2, 3);
    w.Write(label);
    // Typing goes into a copy, and the caller's text is assigned only after `accept` agrees. Esc
    // therefore has nothing to undo.
    std::string edited = text;
    ui_.screen.ShowCursor();
    // The cursor starts on the first character, and behind the text when a
    // text was refused.
    int start = 1;
    for (;;) {
      w.SetTextAttr(config_.Col(Colour::Highlight));
      const EditResult r =
          EditLine(ui_, edited, 4, 3, width, start, true, allowed, terminators::EnterEscF1());
      w.SetTextAttr(config_.Col(Colour::DialogText));
      if (r.terminator == 27) break;
      // The loop goes on with `edited` as typed so far, so asking for help loses no input.
      if (r.terminator == scan::kF1) {
        Help(HelpTopic::Setup);
        continue;
      }
      if (!accept(edited)) {
        SoundEffect(ui_.console, SoundKind::Beep);
        // Positions count from 1: behind a refused "99999" the cursor starts at 6.
        start = static_cast<int>(edited.size()) + 1;
        continue;
      }
      text = edited;
      ui_.screen.HideCursor();
      return true;
    }
    ui_.screen.HideCursor();
    return false;
  }

  void EditText(const ConfigField& field, const std::string& label) {
    // Bits count from 1, so a field with bit 0 is no flag description and stands for the
    // questionnaire file. The same test picks the width and the setter below.
    std::string text = field.bit != 0 ? config_.FlagDescription(field.bank, field.bit) : config_.QuestionnaireFile();
    const int width = static_cast<int>(field.bit != 0 ? ProgramConfig::kFlagDescriptionMax
                                                      : ProgramConfig::kQuestionnaireMax);
    if (!EditInDialog(field.label, label, text, width, allowed::AllChars(), [](const std::string&) { return true; })) {
      return;
    }
    if (field.bit != 0) {
      // The setter is skipped for an equal text, so that keeping a text as it was leaves the
      // record's bytes alone and changed() does not report an edit.
      if (text != config_.FlagDescription(field.bank, field.bit)) config_.SetFlagDescription(field.bank, field.bit, text);
    } else if (text != config_.QuestionnaireFile()) {
      config_.SetQuestionnaireFile(text);
    }
  }

  void EditUpgradeLevel() {
    std::string text = LongToStr(config_.UpgradeLevel());
    // Five digits can still be too large: 65535 is kept, while 65536 is refused and the dialog
    // stays open. This check is also what lets the cast below keep the whole value.
    const auto inRange = [](const std::string& t) {
      long value = 0;
      return TryStrToLong(t, value) && value >= 0 && value <= 65535;
    };
    if (EditInDialog("Upgrade level", "The security level Alt-U gives (0-65535)", text, 5, allowed::Digits(), inRange)) {
      config_.SetUpgradeLevel(static_cast<std::uint16_t>(StrToLong(text)));
    }
  }

  void EditFlagDescriptions() {
    int chosen = 1;
    // The list is built anew on each pass, because an edit changes its lines and the dialog has
    // painted over it. `chosen` lives outside the loop, so the list reopens on the flag just
    // edited.
    for (;;) {
      const Preview preview(ui_, config_, PreviewPart::MainScreen);
      WindowStack& w = ui_.windows;
      const auto box = ScopedWindow::Padded(
          w, BoxSpec{.row = 3, .column = 21, .height = 19, .width = 39, .textAttr = config_.Col(Colour::FlagText),
                     .frameAttr = config_.Col(Colour::WindowFrame), .frameStyle = kDoubleFrame,
                     .shadowAttr = config_.Col(Colour::Shadow), .shadowType = kLeftShadow});
      w.WriteTitle(2, config_.Col(Colour::WindowTitle), " Flag descriptions ");
      w.WriteTitle(5, config_.Col(Colour::WindowTitle), std::string(" ") + kEnterGlyph + " edits, Esc returns ");
      PickItems items;
      for (int bank = 0; bank < 4; ++bank) {
        for (int bit = 1; bit <= 8; ++bit) items.Add(FlagDescriptionLine(config_, bank, bit));
      }
      chosen = PickList(ui_, items, chosen, config_.Col(Colour::Highlight));
      if (chosen == 0) return;
      // Turns the place in the list, 1 to 32, into a field key. For 11, (11 - 1) / 8 = 1 gives 'B'
      // and (11 - 1) % 8 = 2 gives '3', hence "flag_B3"; substr(5) leaves "B3" for the label.
      const std::string key = "flag_" + std::string(1, static_cast<char>('A' + (chosen - 1) / 8)) +
                              static_cast<char>('1' + (chosen - 1) % 8);
      EditText(Field(key.c_str()), "The description of " + key.substr(5) + " (at most 32 characters)");
    }
  }

  // The colours on the preview; `at` is the first field shown (0, the border).
  void EditColours(std::size_t at) {
    const std::vector<const ConfigField*> fields = ColourFields();
    // Each key press that does not leave ends in a new pass with a new preview, which shows the
    // changed colour at once. Changes go straight into config_, so Enter and Esc do the same here
    // and neither takes a colour back.
    for (;;) {
      const ConfigField& field = *fields[at];
      const bool border = field.kind == FieldKind::Border;
      const Preview preview(ui_, config_, border ? PreviewPart::MainScreen : PreviewPartOf(field.colour));
      DrawColourPanel(field);
      const Key k = ui_.keyboard.ReadKeyClick();
      if (k.ch == 13 || k.ch == 27) return;
      if (k.ch == 'b' || k.ch == 'B') {
        // The top bit of the attribute is blink, so 0x1F becomes 0x9F and back again. The border
        // holds a plain colour number and has no such bit.
        if (border) SoundEffect(ui_.console, SoundKind::Beep);
        else config_.SetCol(field.colour, config_.Col(field.colour) ^ 0x80);
        continue;
      }
      // Character keys end here; the keys below arrive with a character of 0 and are told apart by
      // their scan code.
      if (k.ch != 0) continue;
      switch (k.scan) {
        case scan::kF1: Help(HelpTopic::Colours); break;
        // The index is unsigned, so the size is added before 1 is taken off: from 0 the step goes
        // to the last field and not below zero.
        case scan::kUp: at = (at + fields.size() - 1) % fields.size(); break;
        case scan::kDown: at = (at + 1) % fields.size(); break;
        case scan::kLeft: StepText(field, -1); break;
        case scan::kRight: StepText(field, +1); break;
        case scan::kPgUp: StepBackground(field, -1); break;
        case scan::kPgDn: StepBackground(field, +1); break;
        default: break;
      }
    }
  }

  // The text colour one step on (the border: 0..7 and "leave it").
  void StepText(const ConfigField& field, int step) {
    const std::uint8_t attr = config_.Col(field.colour);
    if (field.kind == FieldKind::Border) {
      // Values 0 to 8 step in a ring of nine, so right from 8 gives 0 and left from 0 gives 8. The
      // record may hold a larger value, say 200, which stays until an arrow is pressed: right then
      // gives 0 and left gives 8.
      const int now = attr > kLeaveBorder ? (step > 0 ? kLeaveBorder : 0) : attr;
      config_.SetCol(field.colour, static_cast<std::uint8_t>((now + step + kLeaveBorder + 1) % (kLeaveBorder + 1)));
      return;
    }
    // Only the low four bits move, and they wrap without touching background or blink: 0x1F one
    // step right is 0x10, and 0x10 one step left is 0x1F.
    config_.SetCol(field.colour, static_cast<std::uint8_t>((attr & 0xF0) | ((attr + step + 16) & 0x0F)));
  }

  // The background one step on (0..7); the border has none.
  void StepBackground(const ConfigField& field, int step) {
    if (field.kind == FieldKind::Border) {
      SoundEffect(ui_.console, SoundKind::Beep);
      return;
    }
    const std::uint8_t attr = config_.Col(field.colour);
    // The shift brings the blink bit along, and the mask with 7 drops it again; the next line
    // takes it from the old value. For 0x9F one step on, 9 + 1 + 8 = 18 and 18 & 7 = 2, which
    // gives 0xAF, still blinking.
    const int background = ((attr >> 4) + step + 8) & 0x07;
    config_.SetCol(field.colour, static_cast<std::uint8_t>((attr & 0x8F) | (background << 4)));
  }

  // Row 24: the colour's name and its value, in itself; the keys on the
  // main frame's bottom line.
  void DrawColourPanel(const ConfigField& field) {
    Screen& screen = ui_.screen;
    const std::uint8_t value = config_.Col(Colour::Value);
    const std::uint8_t attr = config_.Col(field.colour);
    screen.WriteAt(24, 2, field.label + ":", value);
    if (field.kind == FieldKind::Border) {
      // A border value above 7 is no colour to name, so its number is shown instead; this covers 8
      // and any larger value found in the file.
      const std::string shown = attr <= 7 ? ColourName(attr) : "left as it is (" + LongToStr(attr) + ")";
      screen.WriteAt(24, 27, shown, value);
      screen.WriteAt(23, 40, "\xB5 \x18\x19 colour  \x1B\x1A border  F1 help \xC6", config_.Col(Colour::Title));
    } else {
      // The words are drawn in the attribute they describe, with a blank on both sides to show the
      // background.
      screen.WriteAt(24, 27, " " + ColourWords(attr) + " ", attr);
      screen.WriteAt(23, 25, "\xB5 \x18\x19 colour  \x1B\x1A text  PgUp PgDn background  B blink \xC6",
                     config_.Col(Colour::Title));
    }
  }

  Tui& ui_;
  ProgramConfig& config_;
  // Never updated, so after a failed save changed() still reports the edits.
  const ProgramConfig original_;
  std::filesystem::path file_;
  std::filesystem::path helpFile_;
  // Shared by the help calls of one editor, so it lasts as long as the setup screen.
  HelpHistory history_;
  int menuChoice_ = 1;
};

}  // namespace

SetupScreenOutcome RunSetupScreen(Tui& ui, const SetupTarget& target, ConfigFile& file,
                                  const std::filesystem::path& helpFile) {
  // Edits go to this copy; the caller's file bytes stay as read until the user agrees to save.
  ProgramConfig config = file.Record();
  SetupEditor editor(ui, config, target.file, helpFile);
  for (;;) {
    const int item = editor.ChooseFromMainMenu();
    if (item != 0 && item != kLeave) {
      editor.Edit(item);
      continue;
    }
    // Returning {} means not saved. It is used both when nothing changed and when the user
    // declines to save, and the edits are then dropped.
    if (!editor.changed()) return {};
    const Preview preview(ui, config, PreviewPart::MainScreen);
    if (!AskSaveChanges(ui)) return {};
    file.SetRecord(config);
    const SaveResult saved = SaveConfig(target, file);
    if (saved.error.empty()) return {true, saved};
    // A failed save does not end the screen: the loop returns to the menu with the edits in place,
    // so the user can try again or leave without saving. The text is cut to 70 characters for the
    // message.
    ShowMessage(ui, saved.error.substr(0, 70));
  }
}

int RunSetupScreenOnTerminal(const SetupTarget& target) {
  ConfigFile file = DefaultConfigFile();
  std::error_code ec;
  // symlink_status looks at the link itself, so a link to a missing file counts as present and is
  // refused by the read. Only when nothing at all bears the name do the defaults stand in for the
  // file.
  if (std::filesystem::exists(std::filesystem::symlink_status(target.file, ec))) {
    const ConfigRead read = ReadConfigFile(target.file, file, target.longerFileTaken);
    if (read.refusal != ReadRefusal::None) {
      std::cerr << "orv-setup: " << read.why << "\n";
      return read.refusal == ReadRefusal::WrongSize ? kSetupUsageError : kSetupFileError;
    }
  }
  std::string error;
  auto console = TerminalConsole::Open(TerminalOptions{}, error);
  if (!console) {
    std::cerr << "orv-setup: " << error << "; from scripts use --list, --get and --set\n";
    return kSetupUsageError;
  }
  SetupScreenOutcome outcome;
  {
    // The block ends the Tui before anything is printed below, while the console it draws on is
    // still there. The border is reset before Leave, as long as the console is in use.
    Tui ui(*console);
    ui.windows.Reset(0x07);
    outcome = RunSetupScreen(ui, target, file, FindDosName(ProgramDirectoryPath(), "ORV.HLP"));
    ui.screen.SetBorderColour(0);
    console->Leave(nullptr);
  }
  // Leaving without saving is no error, so the exit code is 0.
  if (!outcome.saved) {
    std::cout << target.file.string() << " left unchanged\n";
    return 0;
  }
  // The notice goes to stderr, which leaves stdout with just the line naming the file that
  // SaveConfig reports as written.
  if (!outcome.result.notice.empty()) std::cerr << "orv-setup: " << outcome.result.notice << "\n";
  std::cout << "Wrote " << outcome.result.written.string() << "\n";
  return 0;
}

}  // namespace orv
