/*
 * Turns the argument list into one MaintCommand and hands it to the run function of its table
 * entry; what that run throws becomes a line on err and an exit code.
 */
#include "maint/MaintProgram.h"

#include "data/ErrorCatalogue.h"
#include "maint/MaintArguments.h"
#include "maint/MaintCommands.h"
#include "platform/CommandLineOptions.h"
#include "platform/LocalClock.h"
#include "platform/ProgramEnd.h"

namespace orv {

int RunMaint(const std::vector<std::string>& arguments, const ProgramFilePlaces& places, std::ostream& out,
             std::ostream& err) {
  const ProgramAnswers answers{
      .program = "orv-maint", .usage = MaintUsageText(), .version = MaintVersionText(), .usageErrorCode = kExitUsage};
  MaintCommand command;
  // A value here is the exit code of a run that ends before any command starts; without one, the
  // lambda's result in command is used below.
  if (const auto end = AnswerOrRead(arguments, answers, [&] { command = ParseMaintArguments(arguments); }, out, err)) {
    return *end;
  }
  try {
    const MaintEnvironment environment{.places = places, .progressShown = IsTerminal(2), .out = out, .err = err};
    return EntryOf(command.kind).run(command, environment);
  } catch (const ProgramEnd& end) {
    // ProgramEnd carries its own exit code, while other exceptions end with 1.
    err << InBoardDirectory(end.what(), command.board) << '\n';
    return end.code();
  } catch (const std::exception& e) {
    err << "orv-maint: " << e.what() << '\n';
    return 1;
  }
}

}  // namespace orv
