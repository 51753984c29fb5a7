/*
 * Keeps the texts of the numbered errors and turns them into messages for stderr. ErrorText looks
 * a number up in the map that Catalogue holds and gives the lines as they are for the box;
 * FatalErrorMessage has OneLine join the same lines and puts the reason below them.
 * InBoardDirectory works on such a joined message, because several texts break "the current
 * directory" across two lines.
 */
#include "data/ErrorCatalogue.h"

#include <map>

namespace orv {

namespace {

// The map is built at the first call and lives until the program ends, so the references ErrorText
// hands out stay valid.
const std::map<int, std::vector<std::string>>& Catalogue() {
  // The keys are the values of ErrorNumber, and a new number needs its entry here to have a text.
  // An empty string is a blank line of the message and drops out of the stderr form.
  static const std::map<int, std::vector<std::string>> kTexts{
      {1, {"The userfile USERS.BBS can not be found in the current", "directory.", "",
           "Please change directory or copy the USERS.BBS file", "into this one..."}},
      {2, {"I have trouble reading data from USERS.BBS...", "", "Please correct the error."}},
      {3, {"I have trouble writing data to the file USERS.BBS.", "", "Some possible reasons could be:", "",
           "  - Not enough available diskspace               ",
           "  - Has the file got it's ReadOnly attribute set?"}},
      {4, {"I have trouble initializing the specified filename", "", "Please try another name..."}},
      {7, {"The file LASTREAD.BBS can not be found in the current", "directory.", "",
           "Please change directory or copy the LASTREAD.BBS file", "into this one..."}},
      {8, {"I have trouble reading data from LASTREAD.BBS...", "", "Please correct the error."}},
      {9, {"The configurationfile CONFIG.BBS can not be found in", "the current directory.", "",
           "Please change directory or copy the CONFIG.BBS file", "into this one..."}},
      {10, {"The systemfile SYSINFO.BBS can not be found in the", "current directory.", "",
            "Please change directory or copy the SYSINFO.BBS file", "into this one..."}},
      {11, {"You have defined in CONFIG.BBS that won't be using", "the Extented LastRead function.", "",
            "Therefore this option is not available."}},
      {15, {"The printer LPT1: is not ready.", "", "Please turn it on or insert some paper..."}},
      {17, {"The questionnaire file specified in the setup-menu", "cannot be found in the supplied directory.", "",
            "Please change the path and/or name in the setup."}},
      {18, {"The current user is not present in the specified", "questionnaire file."}},
      {21, {"The questionnaire file specified in the setup-menu", "cannot be found in the supplied directory.", "",
            "The questionnairedata for the user will not dumped"}},
      {22, {"The current user does not exists in the questionnaire",
            "file. Therefore the questionnairedata for this user", "will not be dumped."}},
      {25, {"The size of your LASTREAD.BBS file and the size of", "your USERS.BBS does not relate properly.", "",
            "Maybe the LASTREAD.BBS or USERS.BBS file has been", "truncated in some way.", "",
            "Please correct..."}},
      {26, {"USERS.BBS holds more than 32768 records, more than", "this program can handle.", "",
            "Please pack or split the user file first."}},
      {27, {"You haven't got that many users!", "", "Try with a smaller number."}},
      {28, {"No records with the supplied search speci" "fication", "could be found."}},
      {29, {"The limit of 2000 records has been reached, so only", "these will be shown.", "",
            "Please use a more specific search speci" "fication."}},
      {30, {"The configurationfile ORV.CFG cannot be found in the", "same directory as ORV.EXE.", "",
            "Please run SETUP.EXE before trying to use ORV."}},
      {31, {"I cannot find/open the messagebase file MSGIDX.BBS", "", "No message will be generated."}},
      {32, {"I cannot find/open the messagebase file MSGINFO.BBS", "", "No message will be generated."}},
      {33, {"I cannot find/open the messagebase file MSGHDR.BBS", "", "No message will be generated."}},
      {34, {"I cannot find/open the messagebase file MSGTOIDX.BBS", "", "No message will be generated."}},
      {35, {"I cannot find/open the messagebase file MSGTXT.BBS", "", "No message will be generated."}},
      {36, {"I cannot find/open the previously dumped user profile.", "", "No message will be generated."}},
      {37, {"The number specified is not in the range:", "", "1 -> 200 (Both inclusive)"}},
      // The second line names the shell; the command shell fills it in.
      {38, {"Unable to start the command shell", "", "", "Operation aborted!"}},
  };
  return kTexts;
}

// The message as one line for stderr.
std::string OneLine(int number, const std::vector<std::string>& lines) {
  std::string text = "Error #" + std::to_string(number) + ":";
  for (const auto& line : lines) {
    // Blanks are cut from both ends, as around the list items of number 3, so that a single blank
    // parts two joined lines.
    std::string trimmed = line;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    const auto first = trimmed.find_first_not_of(' ');
    // A line that is empty or all blanks has no first character to find and is skipped, or it
    // would leave a double blank.
    if (first != std::string::npos) text += " " + trimmed.substr(first);
  }
  return text;
}

}  // namespace

std::string FatalErrorMessage(ErrorNumber number, const std::string& reason) {
  // A number without an entry gives just "Error #N:", since its one empty line adds nothing.
  std::string message = OneLine(static_cast<int>(number), ErrorText(number));
  if (!reason.empty()) message += "\n" + reason;
  return message;
}

std::string InBoardDirectory(std::string message, const std::filesystem::path& board) {
  static constexpr std::string_view kCurrent = "the current directory";
  // Only an empty path and "." itself count as the current directory; another spelling of it, such
  // as its absolute path, is written out.
  if (board.empty() || board == ".") return message;
  // Only the first occurrence is replaced. For number 1 and the board /bbs, "in the current
  // directory." becomes "in the directory /bbs."; a message without the phrase comes back
  // unchanged.
  if (const std::size_t at = message.find(kCurrent); at != std::string::npos) {
    message.replace(at, kCurrent.size(), "the directory " + board.string());
  }
  return message;
}

const std::vector<std::string>& ErrorText(ErrorNumber number) {
  // Static like the catalogue, because the caller gets a reference to this one too.
  static const std::vector<std::string> kUnknown{""};
  const auto& catalogue = Catalogue();
  const auto it = catalogue.find(static_cast<int>(number));
  return it == catalogue.end() ? kUnknown : it->second;
}

}  // namespace orv
