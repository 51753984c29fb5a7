/*
 * Puts an error number and its text into one box form that all variants share: NumberedText builds
 * the title and lines, NumberedPlace works out where they go, and the tui functions open the box,
 * show it or end the program after it.
 */
#include "boardview/NumberedErrorBox.h"

#include "tui/ErrorBox.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

ErrorBoxText NumberedText(ErrorNumber number, const std::vector<std::string>& lines) {
  return ErrorBoxText{"  ERROR #" + LongToStr(static_cast<int>(number)) + "  ", lines};
}

// 60 columns wide from column 11, its middle on row 12.
ErrorBoxPlace NumberedPlace(const std::vector<std::string>& lines) {
  // The lines plus four rows are halved by integer division: three lines give 7 / 2 = 3 and top
  // row 9, four lines give 8 / 2 = 4 and top row 8.
  return ErrorBoxPlace{.row = 12 - (static_cast<int>(lines.size()) + 4) / 2, .column = 11, .width = 60};
}

}  // namespace

ScopedWindow OpenNumberedErrorBox(Tui& ui, const ProgramConfig& config, ErrorNumber number, const char* whereTo) {
  const std::vector<std::string>& lines = ErrorText(number);
  return OpenErrorBox(ui, config, NumberedText(number, lines), NumberedPlace(lines), whereTo);
}

void ShowNumberedError(Tui& ui, const ProgramConfig& config, ErrorNumber number,
                       const std::vector<std::string>& lines) {
  ShowError(ui, config, NumberedText(number, lines), NumberedPlace(lines));
}

void ShowNumberedFatalError(Tui& ui, const ProgramConfig& config, ErrorNumber number, const std::string& reason) {
  ShowNumberedFatalError(ui, config, number, ErrorText(number), reason);
}

void ShowNumberedFatalError(Tui& ui, const ProgramConfig& config, ErrorNumber number,
                            const std::vector<std::string>& lines, const std::string& reason) {
  // The stderr message is built from the number, so a caller's own lines change the box alone.
  ShowFatalError(ui, config, NumberedText(number, lines), NumberedPlace(lines),
                 ProgramEnd(static_cast<int>(number), FatalErrorMessage(number, reason)));
}

}  // namespace orv
