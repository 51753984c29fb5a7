/*
 * Looks up one user's entry in the text file of questionnaire answers. The configured path is
 * resolved against the directories on disk, the file is read whole and cut into lines, and those
 * lines are searched for a header with the wanted name. An unreadable file and an absent user both
 * give nullopt, but from separate functions, so the two cases stay apart.
 */
#include "data/AnswersFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/DosName.h"

namespace orv {

namespace {

constexpr std::size_t kLineMax = 255;
constexpr char kEndOfText = '\x1A';

bool Holds(const std::string& line, std::string_view text) { return line.find(text) != std::string::npos; }

// The characters from the 1-based position up to the word, or empty.
std::string NameBefore(const std::string& line, std::size_t position, std::string_view word) {
  // In "** JOHN answered" with position 4, first is 3 and end is 7, which gives "JOHN". The test
  // end > first keeps the unsigned subtraction from wrapping when the word starts at or before the
  // name.
  const std::size_t end = line.find(word);
  const std::size_t first = position - 1;
  return end != std::string::npos && end > first ? line.substr(first, end - first) : std::string();
}

}  // namespace

std::filesystem::path AnswersFilePath(const ProgramConfig& config, const std::filesystem::path& boardDirectory) {
  std::string text = config.QuestionnaireFile();
  // Done before the path is built, because a backslash is an ordinary name character on POSIX
  // systems.
  std::replace(text.begin(), text.end(), '\\', '/');
  const std::filesystem::path named(text);
  std::filesystem::path found = named.is_absolute() ? named.root_path() : boardDirectory;
  // Each part is looked up in the directory found so far, so the parts must be taken from left to
  // right.
  for (const auto& part : named.relative_path()) found = FindDosName(found, part.string());
  return found;
}

std::optional<std::vector<std::string>> ReadAnswerLines(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  // Without a Ctrl-Z, find gives npos and substr keeps the whole text.
  text = text.substr(0, text.find(kEndOfText));

  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    // A last line without LF ends at the text's size; a final LF adds no empty line after it.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string line = text.substr(at, end - at);
    // Removed before the cut, so that the CR does not count towards the 255 characters.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line.substr(0, kLineMax));
    at = end + 1;
  }
  return lines;
}

std::string HeaderName(const std::string& line) {
  // Tested first, so a line holding both words is read in the "answered" form.
  if (Holds(line, " answered")) return NameBefore(line, 4, " answered");
  return NameBefore(line, 5, " completed");
}

std::optional<AnswersEntry> FindAnswers(const std::vector<std::string>& lines, const std::string& name,
                                        std::string_view headerMark) {
  const auto isHeader = [&](const std::string& line) { return Holds(line, headerMark); };
  const auto header = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
    if (!isHeader(line)) return false;
    const std::string named = HeaderName(line);
    return !named.empty() && named == name;
  });
  if (header == lines.end()) return std::nullopt;
  // Starts behind the header, which would otherwise match itself; without a later header the entry
  // runs to the last line.
  const auto end = std::find_if(std::next(header), lines.end(), isHeader);
  return AnswersEntry{*header, std::vector<std::string>(std::next(header), end)};
}

}  // namespace orv
