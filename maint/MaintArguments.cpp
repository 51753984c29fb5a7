#include "maint/MaintArguments.h"

#include "session/Session.h"

namespace orv {

namespace {

ParsedArguments Wrong(std::string why) { return {.command = std::nullopt, .wrong = std::move(why)}; }

}  // namespace

ParsedArguments ParseMaintArguments(const std::vector<std::string>& arguments) {
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    return {.command = MaintCommand{.kind = MaintCommandKind::Help}};
  }
  if (arguments.size() == 1 && arguments[0] == "--version") {
    return {.command = MaintCommand{.kind = MaintCommandKind::Version}};
  }
  MaintCommand command;
  std::size_t i = 0;
  if (i < arguments.size() && arguments[i] == "--board") {
    if (i + 1 >= arguments.size()) return Wrong("--board needs a directory");
    command.board = arguments[i + 1];
    i += 2;
  }
  if (i >= arguments.size()) return Wrong("no command given");
  const std::string& name = arguments[i++];
  if (name == "check") {
    command.kind = MaintCommandKind::Check;
    for (; i < arguments.size(); ++i) {
      if (arguments[i] != "--json") return Wrong("check: unexpected argument '" + arguments[i] + "'");
      command.json = true;
    }
    return {.command = command};
  }
  return Wrong("unknown command '" + name + "'");
}

std::string MaintVersionText() {
  std::string version = std::string("orv-maint (Orvane) ") + kProgramVersion;
  while (version.back() == ' ') version.pop_back();
  return version;
}

std::string MaintUsageText() {
  return "usage: orv-maint [--board DIR] check [--json]\n"
         "       orv-maint --help | --version\n"
         "\n"
         "Maintenance of a QuickBBS-format board from a script or the board's nightly\n"
         "event. DIR is the board's directory (the current directory when not given);\n"
         "ORV.CFG is found as orv finds it.\n"
         "\n"
         "  check         read the whole board and name each problem on its own line,\n"
         "                with the files it concerns; writes nothing\n"
         "    --json      the problems as a JSON array of {file, problem, detail}\n"
         "\n"
         "Exit status: 0 done (check: the board is sound), 64 a wrong command or option,\n"
         "65 check found problems, otherwise the number orv ends with for the board's\n"
         "failure, with the same message on stderr.\n"
         "\n"
         "See orv-maint(1).\n";
}

}  // namespace orv
