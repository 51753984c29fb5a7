#pragma once
// The board's questionnaire answers file: entries of a header line naming
// the user, in one of the two forms
//   "** NAME answered ..."        (the name from position 4)
//   "*** NAME completed ..."      (the name from position 5)
// followed by the user's answer lines up to the next header line.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ProgramConfig.h"

namespace orv {

// What marks a header line: the questionnaire window takes any line with
// "**", the profile dump only lines with "** ".
inline constexpr std::string_view kWindowHeaderMark = "**";
inline constexpr std::string_view kDumpHeaderMark = "** ";

struct AnswersEntry {
  std::string header;
  std::vector<std::string> answers;
};

// The file the configuration names, relative to the board's directory
// unless absolute; "\" separates directories as on DOS, and every part of
// the path is found whatever the case of its name.
std::filesystem::path AnswersFilePath(const ProgramConfig& config, const std::filesystem::path& boardDirectory);

// The file's lines without their line ends (LF or CR LF), each cut to 255
// characters; a Ctrl-Z ends the text. None when the file cannot be read.
std::optional<std::vector<std::string>> ReadAnswerLines(const std::filesystem::path& file);

// The user's name in a header line; empty when the line names nobody.
std::string HeaderName(const std::string& line);

// The first entry of the user: its header and the lines up to the next line
// that holds the mark. Header lines that name nobody match no user.
std::optional<AnswersEntry> FindAnswers(const std::vector<std::string>& lines, const std::string& name,
                                        std::string_view headerMark);

}  // namespace orv
