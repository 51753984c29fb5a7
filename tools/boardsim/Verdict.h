#pragma once
// Whether every change the log records survived in the board's files, and
// whether every user's last-read record is still the one the log says is
// that user's. A "sysop-added NAME" line stands for a user added in Orvane
// (the name it gives a new user, the last user's last-read record copied):
// such users must be there, their last-read records are not judged.
#include <filesystem>
#include <string>
#include <vector>

namespace orv::boardsim {

struct Verdict {
  int changes = 0;  // the board's changes the log records
  int lost = 0;     // changes (or users) no longer in the files
  int mixed = 0;    // users paired with another's last-read record, or files out of step
  std::vector<std::string> details;  // one line per finding
};

Verdict Judge(const std::filesystem::path& board, const std::filesystem::path& log);

}  // namespace orv::boardsim
