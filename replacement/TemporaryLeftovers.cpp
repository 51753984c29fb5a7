/*
 * Finds and deletes what an interrupted write leaves in the board directory. Each step narrows the
 * one before: the name must parse as a temporary's, the entry must be a regular file and no link,
 * and only then is it removed, so loosening a name test widens what gets deleted.
 */
#include "replacement/TemporaryLeftovers.h"

#include <algorithm>
#include <cctype>

#include "replacement/PairFiles.h"
#include "session/OwnFileNames.h"
#include "tui/TextHelpers.h"

namespace orv {

namespace {

// The six characters mkstemp puts in place of "XXXXXX".
constexpr std::size_t kUniqueLength = 6;
constexpr std::string_view kOrvExtension = ".ORV";

bool IsUnique(std::string_view part) {
  return part.size() == kUniqueLength &&
         std::all_of(part.begin(), part.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// A dump's or a list's name as written: a list name of the sysop's (a dump's
// number is one too) and ".ORV", in any case, as an existing file is found.
bool IsReportName(std::string_view name) {
  if (name.size() <= kOrvExtension.size()) return false;
  const std::string_view stem = name.substr(0, name.size() - kOrvExtension.size());
  if (UpperCase(std::string(name.substr(stem.size()))) != kOrvExtension) return false;
  return stem.size() <= static_cast<std::size_t>(kListNameMax) &&
         std::all_of(stem.begin(), stem.end(), [](char c) { return ListNameChars()[static_cast<unsigned char>(c)]; });
}

}  // namespace

bool IsTemporaryLeftover(const std::string& fileName) {
  const std::string_view name(fileName);
  // The least length, 9, leaves the target at least one character. For .7.ORV.a1B2c3 (13
  // characters) the second dot is looked for at 13 - 7 = 6, the last six characters are a1B2c3,
  // and the target is the 5 characters from index 1, 7.ORV.
  if (name.size() < 2 + kUniqueLength + 1 || name.front() != '.') return false;
  if (name[name.size() - kUniqueLength - 1] != '.' || !IsUnique(name.substr(name.size() - kUniqueLength))) return false;
  const std::string_view target = name.substr(1, name.size() - kUniqueLength - 2);
  return target == kReplacementMarker || target == kAdditionMarker || IsReportName(target);
}

std::vector<std::string> FindTemporaryLeftovers(const std::filesystem::path& board) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(board, ec)) {
    const std::string name = entry.path().filename().string();
    std::error_code typeError;
    // is_regular_file follows a symbolic link to its target, so the link itself has to be ruled
    // out separately.
    if (IsTemporaryLeftover(name) && entry.is_regular_file(typeError) && !entry.is_symlink(typeError)) {
      found.push_back(name);
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<std::string> RemoveTemporaryLeftovers(const std::filesystem::path& board) {
  std::vector<std::string> removed;
  for (const std::string& name : FindTemporaryLeftovers(board)) {
    std::error_code ec;
    // remove returns false both on an error and when the file is already gone, so the list holds
    // only names deleted here.
    if (std::filesystem::remove(board / name, ec)) removed.push_back(name);
  }
  return removed;
}

}  // namespace orv
