/*
 * Changes every user record in one pass, setting or resetting one flag bit or overwriting both
 * phone fields with the transfer totals. The two commands take the same course: ask, run the pass
 * behind a progress window, then either tell that the file was replaced meanwhile or log the pass
 * and report it done. The change to one user, the pass and the log line are functions apart from
 * the dialogs, so they can be used without them. The passes do not write the closing log line
 * themselves; the caller does, after looking at `replaced`.
 */
#include "maintenance/WholeFileChanges.h"

#include <optional>
#include <string>

#include "replacement/InPlaceRewrite.h"
#include "replacement/PassMessages.h"
#include "session/AuditLog.h"
#include "tui/Dialogs.h"
#include "tui/ScopedWindow.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// The commands' windows: padded, with the shadow on the left.
BoxSpec CommandBox(const Session& s, BoxSpec box) {
  // The box is a copy, and its shadow fields are overwritten whatever the caller put there; place,
  // size, colours and frame pass through as given.
  box.shadowAttr = s.Col(Colour::Shadow);
  box.shadowType = kLeftShadow;
  return box;
}

void WriteLines(WindowStack& w, std::initializer_list<const char*> lines) {
  for (const char* line : lines) w.WriteLine(line);
}

// The flag, its bit and the new value chosen and confirmed; none when a
// chooser was left with Esc or the answer was No.
std::optional<FlagChoice> ChooseFlag(Session& s) {
  Tui& ui = s.ui;
  const std::uint8_t info = s.Col(Colour::InfoText);
  const auto window = ScopedWindow::Padded(ui.windows, CommandBox(s, {.row = 5, .column = 15, .height = 13, .width = 50,
                                                                      .textAttr = info, .frameAttr = info,
                                                                      .frameStyle = kDoubleFrame}));
  ui.windows.WriteTitle(2, info, "  Global setting of flags  ");
  WriteLines(ui.windows, {"", "  Select flag     :   A  B  C  D", "", "  Select flag bit :   1  2  3  4  5  6  7  8",
                          "", "  Set new value   :   -  X", ""});
  // The choosers work on rows 2, 4 and 6, where the second, fourth and sixth of the lines above
  // stand. Moving or adding a line means changing these rows too.
  const int bank = ChooseLetter(ui, 2, 22, 4, "ABCD");
  if (bank == 0) return std::nullopt;
  const int bit = ChooseLetter(ui, 4, 22, 8, "12345678");
  if (bit == 0) return std::nullopt;
  const int value = ChooseLetter(ui, 6, 22, 2, "-X");
  if (value == 0) return std::nullopt;
  ui.windows.WriteCentred(8, "Start replacing flagbits?");
  if (!AskYesNo(ui, 10, 18, false)) return std::nullopt;
  // ChooseLetter gives the position in its string counted from 1, with 0 left for no choice. C, 3
  // and X come back as 3, 3 and 2 and make bank 2, bit 2 and set true; "-" comes back as 1 and
  // makes set false.
  return FlagChoice{.bank = bank - 1, .bit = bit - 1, .set = value == 2};
}

bool ConfirmTransferTotals(Session& s) {
  const auto window = ScopedWindow::Padded(
      s.ui.windows, CommandBox(s, {.row = 4, .column = 10, .height = 13, .width = 60,
                                   .textAttr = s.Col(Colour::InfoText), .frameAttr = s.Col(Colour::WindowFrame),
                                   .frameStyle = kDoubleSidedFrame}));
  s.ui.windows.WriteTitle(2, s.Col(Colour::WindowTitle), "  Insert UL & DL  ");
  WriteLines(s.ui.windows, {"", " Warning!", " ~~~~~~~~", " This option will insert the users current upload and ",
                            " download sizes into the data- and homephone fields,  ",
                            " overwriting the phone-fields completely!", "", " Do you want to go ahead?"});
  // The last argument makes No the default, as the pass leaves nothing of the phone numbers in the
  // records.
  return AskYesNo(s.ui, 10, 23, false);
}

std::string FlagPassName(const FlagChoice& choice) {
  // Turns the indexes from 0 back into what the chooser showed: bank 2 and bit 2 give "flag C3".
  // The text names the pass and also opens its log line, so a change here shows in both.
  return std::string("Global flag set: flag ") + static_cast<char>('A' + choice.bank) + std::to_string(choice.bit + 1) +
         (choice.set ? " set" : " reset");
}

// Also the start of the log line, which goes on with " of 120 users" when 120 were rewritten.
constexpr const char* kTransferTotalsPass = "Insert UL & DL: transfer totals put into the phone fields";

// "UL:  1234 Kb": a transfer total as a 12-character phone field.
std::string TransferTotalText(const char* label, std::uint16_t kilobytes) {
  // A label of two characters, ": ", five places for the number and " Kb" make 12. The largest
  // 16-bit total, 65535, has five digits, so no value makes the text longer.
  return std::string(label) + ": " + RightAligned(kilobytes, 5) + " Kb";
}

}  // namespace

void SetChosenFlag(UserRecord& user, const FlagChoice& choice) { user.SetFlagBit(choice.bank, choice.bit, choice.set); }

void PutTransferTotals(UserRecord& user) {
  // The totals are only read, so running the pass again replaces the texts with the totals of that
  // time.
  user.SetDataPhone(TransferTotalText("UL", user.UpK()));
  user.SetHomePhone(TransferTotalText("DL", user.DownK()));
}

RewriteOutcome SetFlagOfEveryUser(Session& s, PassProgress& progress, const FlagChoice& choice) {
  return RewriteEveryUser(s, progress, FlagPassName(choice), [&](UserRecord& user) { SetChosenFlag(user, choice); });
}

void LogFlagSet(Session& s, const FlagChoice& choice, int rewritten) {
  LogAudit(s, FlagPassName(choice) + " for " + std::to_string(rewritten) + " users");
}

RewriteOutcome InsertTransferTotalsOfEveryUser(Session& s, PassProgress& progress) {
  return RewriteEveryUser(s, progress, kTransferTotalsPass, PutTransferTotals);
}

void LogTransferTotals(Session& s, int rewritten) {
  LogAudit(s, std::string(kTransferTotalsPass) + " of " + std::to_string(rewritten) + " users");
}

CommandResult GlobalFlagSet(Session& s) {
  const std::optional<FlagChoice> choice = ChooseFlag(s);
  if (!choice) return CommandResult::SameRecord();
  const std::uint8_t info = s.Col(Colour::InfoText);
  // Kept outside the block so that the count outlives the progress window, which closes before a
  // notice or message opens.
  RewriteOutcome rewritten;
  {
    const auto window = ScopedWindow::Padded(
        s.ui.windows, CommandBox(s, {.row = 8, .column = 23, .height = 7, .width = 33, .textAttr = info,
                                     .frameAttr = info, .frameStyle = kDoubleFrame}));
    s.ui.windows.WriteTitle(2, info, "  Global flag set  ");
    WriteLines(s.ui.windows, {"", "  Setting flags for all users"});
    BarProgress bar(s.ui, ProgressBarPlace{12, 26, 27, info});
    rewritten = SetFlagOfEveryUser(s, bar, *choice);
  }
  // A pass stopped this way must not reach LogFlagSet or the closing message, as both speak of a
  // pass that went through.
  if (rewritten.replaced) {
    ShowPassNotice(s, ReplacedDuringRewriteLines(rewritten));
    return CommandResult::SameRecord();
  }
  LogFlagSet(s, *choice, rewritten.rewritten);
  ShowMessage(s.ui, "Flag (re)set for all users");
  return CommandResult::SameRecord();
}

CommandResult InsertTransferTotals(Session& s) {
  // Nothing has been opened or changed yet when the answer is No, so the viewer simply stays at
  // its record.
  if (!ConfirmTransferTotals(s)) return CommandResult::SameRecord();
  RewriteOutcome rewritten;
  {
    const auto window = ScopedWindow::Padded(
        s.ui.windows, CommandBox(s, {.row = 8, .column = 26, .height = 7, .width = 28,
                                     .textAttr = s.Col(Colour::DialogText),
                                     .frameAttr = s.Col(Colour::WindowFrame), .frameStyle = kDoubleFrame}));
    s.ui.windows.WriteTitle(2, s.Col(Colour::WindowTitle), "  Insert UL & DL  ");
    s.ui.windows.WriteInWindow(2, 3, "Computing user records");
    BarProgress bar(s.ui, ProgressBarPlace{12, 29, 22, s.Col(Colour::List)});
    rewritten = InsertTransferTotalsOfEveryUser(s, bar);
  }
  // As in GlobalFlagSet, the notice takes the place of both the log line and the closing message.
  if (rewritten.replaced) {
    ShowPassNotice(s, ReplacedDuringRewriteLines(rewritten));
    return CommandResult::SameRecord();
  }
  LogTransferTotals(s, rewritten.rewritten);
  ShowMessage(s.ui, "Up and downloads has been inserted");
  return CommandResult::SameRecord();
}

}  // namespace orv
