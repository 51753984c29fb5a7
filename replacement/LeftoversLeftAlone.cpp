/*
 * Gathers the marker, the new files and the temporary leftovers found on disk into one sorted
 * list, then shortens it to a single message line.
 */
#include "replacement/LeftoversLeftAlone.h"

#include <algorithm>

#include "platform/DosName.h"
#include "replacement/PairFiles.h"
#include "replacement/PairPlace.h"
#include "replacement/TemporaryLeftovers.h"
#include "tui/Dialogs.h"

namespace orv {

namespace {

// The most of the names' text the message box holds on its one line.
constexpr std::size_t kNamesRoom = 50;

std::string NamesText(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string next = (i == 0 ? "" : ", ") + names[i];
    // The count takes in the name that did not fit: of five names, when the fourth (i = 3) is too
    // long, the text ends in " and 2 more", which itself is not measured.
    if (text.size() + next.size() > kNamesRoom) return text + " and " + std::to_string(names.size() - i) + " more";
    text += next;
  }
  return text;
}

}  // namespace

std::vector<std::string> ReplacementLeftovers(const std::filesystem::path& board) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const char* name : {kReplacementMarker, kNewUsersFile, kNewLastReadFile}) {
    const std::filesystem::path path = FindDosName(board, name);
    // A failed look counts as absent, as this overload does not throw.
    if (std::filesystem::exists(path, ec)) names.push_back(path.filename().string());
  }
  for (const std::string& name : FindTemporaryLeftovers(board)) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

void NameLeftoversLeftAlone(Session& s) {
  // Symbolic links can put the pair in another directory than the board's.
  const std::vector<std::string> names = ReplacementLeftovers(PairDirectory(s.board.Directory()));
  if (names.empty()) return;
  ShowMessage(s.ui, "Read-only: " + NamesText(names) + " left as they are");
}

}  // namespace orv
