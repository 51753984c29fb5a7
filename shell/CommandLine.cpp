/*
 * Turns the arguments into a CommandLine holding an exit code and the read-only flag.
 * ReadCommandLine prepares the usage and version texts, then gives them to AnswerOrRead with a
 * callback that walks the arguments and fills in the flag.
 */
#include "shell/CommandLine.h"

#include "platform/CommandLineOptions.h"
#include "platform/ProgramVersion.h"

namespace orv {

namespace {

// The customary exit status for a wrongly used command, distinct from 1 for a general failure.
constexpr int kUsageError = 2;

std::string VersionText() { return VersionLine("Orvane"); }

}  // namespace

// The defaults in brackets, such as 40 for esc_delay_ms, are plain text here, so a default changed
// elsewhere must be changed here as well. The directory's length is unknown, so it has a line to
// itself and the hand-broken lines around it keep their width.
std::string UsageText(const std::filesystem::path& programDirectory) {
  return "usage: orv [--read-only | --help | --version]\n"
         "\n" +
         VersionText() +
         " browses and edits the users of a QuickBBS-format bulletin board\n"
         "(USERS.BBS with LASTREAD.BBS, SYSINFO.BBS and CONFIG.BBS) on a full screen.\n"
         "\n"
         "Start it in the board's directory: the board's files are those of the current\n"
         "directory, found whatever the case of their names. Esc in the viewer ends the\n"
         "program, F1 shows the help, Alt-J (or F12 then J) opens a shell.\n"
         "\n"
         "  --read-only  open the board's files for reading only and write nothing\n"
         "               anywhere; the commands that would write say so and do nothing\n"
         "\n"
         "The help lies beside the program file, here in\n"
         "  " +
         programDirectory.string() +
         "\n"
         "ORV.CFG and ORV.INI are each taken from the first place that holds one:\n"
         "$ORV_CONFIG_DIR, $XDG_CONFIG_HOME/orvane (~/.config/orvane), DIR/orvane for\n"
         "each DIR of $XDG_CONFIG_DIRS (/etc/xdg), the program's directory, the\n"
         "installation's etc/orvane.\n"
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
         "  printer_command = CMD                    the print spooler that takes what\n"
         "                                           goes to the printer, without a shell\n"
         "                                           (lp, or lpr where there is no lp)\n"
         "  audit_log = on|off                       ORV.LOG, the audit log (on)\n"
         "  read_only = on|off                       as --read-only (off)\n"
         "\n"
         "ORV.LOG in the board's directory gets a line for every change Orvane makes to\n"
         "the board (a password only as \"password changed\"); it is made readable by its\n"
         "owner only.\n"
         "\n"
         "Environment:\n"
         "  TERM      the terminal's type\n"
         "  NO_COLOR  the monochrome screens\n"
         "  SHELL     the shell Alt-J starts (/bin/sh when unset); it runs with\n"
         "            ORV_SHELL=1 in its environment\n"
         "\n"
         "See orv(1).\n";
}

CommandLine ReadCommandLine(const std::vector<std::string>& arguments, const std::filesystem::path& programDirectory,
                            std::ostream& out, std::ostream& err) {
  // With a single entry in this table, the loop below need not ask which option it met. A second
  // entry would need a test there, or it would switch on read-only too.
  static constexpr OptionName kOptions[] = {{.name = "read-only"}};
  const ProgramAnswers answers{
      .program = "orv", .usage = UsageText(programDirectory), .version = VersionText(), .usageErrorCode = kUsageError};
  // Declared before the call because the callback fills it by reference while AnswerOrRead is
  // still running.
  CommandLine line;
  line.exitCode = AnswerOrRead(
      arguments, answers,
      [&] {
        // The loop has no step of its own, since Next moves the reader on. Done is asked first, so
        // an empty argument list leaves readOnly at its initial value.
        for (ArgumentReader reader(arguments); !reader.Done();) {
          const ArgumentItem item = reader.Next(kOptions);
          // An item without an option is a plain argument, and this program takes none: "orv foo"
          // gives "unexpected argument 'foo'". In "--read-only foo" the flag is already set when
          // this throws, so the flag means nothing without a look at the exit code.
          if (item.option == nullptr) throw UsageError("unexpected argument '" + item.value + "'");
          line.readOnly = true;
        }
      },
      out, err);
  return line;
}

}  // namespace orv
