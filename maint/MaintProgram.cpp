#include "maint/MaintProgram.h"

#include "maint/BoardCheck.h"
#include "maint/MaintArguments.h"
#include "maint/MaintPasses.h"
#include "platform/AnswerOutput.h"
#include "platform/DirectoryLock.h"
#include "platform/LocalClock.h"
#include "platform/ProgramEnd.h"

namespace orv {

namespace {

int RunCheck(const MaintCommand& command, const ProgramFilePlaces& places, std::ostream& out, std::ostream& err) {
  // A pass's files are no stopped pass's leftovers, and reading the pair
  // would make the pass give up: the board is left to it.
  if (DirectoryLockedElsewhere(command.board)) {
    err << "orv-maint: a pack or sort is running on this board; check it again when it is done\n";
    return kExitRefused;
  }
  const std::vector<BoardProblem> problems = CheckBoard(command.board, places);
  out << (command.json ? ProblemsJson(problems) : ProblemLines(problems));
  out.flush();
  return problems.empty() ? 0 : kExitDataError;
}

}  // namespace

int RunMaint(const std::vector<std::string>& arguments, const ProgramFilePlaces& places, std::ostream& out,
             std::ostream& err) {
  const ParsedArguments parsed = ParseMaintArguments(arguments);
  if (!parsed.command) {
    err << "orv-maint: " << parsed.wrong << '\n' << MaintUsageText();
    return kExitUsage;
  }
  const MaintCommand& command = *parsed.command;
  try {
    switch (command.kind) {
      case MaintCommandKind::Help: return WriteAnswer(out, MaintUsageText(), err, "orv-maint");
      case MaintCommandKind::Version: return WriteAnswer(out, MaintVersionText() + '\n', err, "orv-maint");
      case MaintCommandKind::Check: return RunCheck(command, places, out, err);
      default: return RunMaintPass(command, places, IsTerminal(2), out, err);
    }
  } catch (const ProgramEnd& end) {
    err << end.what() << '\n';
    return end.code();
  } catch (const std::exception& e) {
    err << "orv-maint: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace orv
