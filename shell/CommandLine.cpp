#include "shell/CommandLine.h"

#include "session/Session.h"

namespace orv {

namespace {

constexpr int kUsageError = 2;

std::string VersionText() {
  std::string version = std::string("Orvane ") + kProgramVersion;
  while (version.back() == ' ') version.pop_back();
  return version;
}

}  // namespace

std::string UsageText(const std::filesystem::path& programDirectory) {
  return "usage: orv [--help | --version]\n"
         "\n" +
         VersionText() +
         " browses and edits the users of a QuickBBS-format bulletin board\n"
         "(USERS.BBS with LASTREAD.BBS, SYSINFO.BBS and CONFIG.BBS) on a full screen.\n"
         "\n"
         "Start it in the board's directory: the board's files are those of the current\n"
         "directory, found whatever the case of their names. Esc in the viewer ends the\n"
         "program, F1 shows the help, Alt-J (or F12 then J) opens a shell.\n"
         "\n"
         "The help lies beside the program file, here in\n"
         "  " +
         programDirectory.string() +
         "\n"
         "ORV.CFG and ORV.INI are each taken from the first place that holds one:\n"
         "$ORV_CONFIG_DIR, $XDG_CONFIG_HOME/orvane (~/.config/orvane), the program's\n"
         "directory, the installation's etc/orvane.\n"
         "\n"
         "  ORV.CFG   colours, questionnaire path, upgrade level, flag texts\n"
         "            (edited with orv-setup)\n"
         "  ORV.HLP   the help text\n"
         "  ORV.INI   the settings below, lines of key = value (optional)\n"
         "\n"
         "Settings (the environment variable overrides the line of ORV.INI):\n"
         "  sound = on|off            ORV_SOUND      the bell for beeps and error signals\n"
         "                                           (on)\n"
         "  esc_delay_ms = N          ORV_ESC_DELAY  how long Esc waits for the key that\n"
         "                                           makes it an Alt key (40)\n"
         "  new_user_password = TEXT                 the password of a user added with F8\n"
         "                                           (none: a fresh random one each time)\n"
         "\n"
         "Environment:\n"
         "  TERM      the terminal's type\n"
         "  NO_COLOR  the monochrome screens\n"
         "  SHELL     the shell Alt-J starts (/bin/sh when unset); it runs with\n"
         "            ORV_SHELL=1 in its environment\n"
         "\n"
         "See orv(1).\n";
}

int AnswerArguments(const std::vector<std::string>& arguments, const std::filesystem::path& programDirectory,
                    std::ostream& out, std::ostream& err) {
  if (arguments.size() == 1) {
    if (arguments[0] == "--version") {
      out << VersionText() << '\n';
      return 0;
    }
    if (arguments[0] == "--help" || arguments[0] == "-h") {
      out << UsageText(programDirectory);
      return 0;
    }
  }
  err << "orv: unexpected argument '" << arguments[0] << "'\n" << UsageText(programDirectory);
  return kUsageError;
}

}  // namespace orv
