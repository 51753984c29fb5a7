#include "maintenance/UserFileReplacement.h"

#include <algorithm>

#include "maintenance/MarkedReplacement.h"
#include "maintenance/PassMessages.h"
#include "platform/FaultPoint.h"
#include "platform/ProgramEnd.h"

namespace orv {

namespace {

[[noreturn]] void Fail(std::error_code ec, const PairFile& file, const char* operation) {
  RaiseRuntimeError(RuntimeErrorFromErrno(ec.value()), std::string(file.temporary) + " " + operation);
}

void Create(ReplacementFile& replacement, const Session& s, const PairFile& file) {
  if (const std::error_code ec = replacement.Create(s.board.File(file.target), file.temporary)) {
    Fail(ec, file, "create");
  }
}

void Append(ReplacementFile& replacement, std::span<const std::uint8_t> record, const PairFile& file) {
  if (const std::error_code ec = replacement.Append(record)) Fail(ec, file, "write");
}

void Finish(ReplacementFile& replacement, const PairFile& file) {
  if (const std::error_code ec = replacement.Finish()) Fail(ec, file, "write");
  FaultPoint(file.writtenStep);
}

}  // namespace

// Enough of an account's name for the notice to fit the screen.
constexpr std::size_t kShownNameLength = 20;

bool MayReplaceUserFiles(Session& s) {
  for (const PairFile& file : kPairFiles) {
    if (&file == &kPairFiles[1] && !s.board.ExtendedLastRead()) continue;
    const std::filesystem::path path = s.board.File(file.target);
    if (const std::optional<LosingOwner> owner = OwnerLosingAccess(path)) {
      const std::string name = owner->name.substr(0, kShownNameLength);
      ShowPassNotice(s, {path.filename().string() + " belongs to " + name + ", who would lose",
                         "access to it if this pass wrote it anew.",
                         "Nothing was changed: run the pass as " + name + "."});
      return false;
    }
  }
  return true;
}

// USERS.ORV is created first, for the same reason.
UserFileReplacement::UserFileReplacement(const Session& s) : board_(s.board.Directory()) {
  Create(users_, s, kUsersFile);
  if (s.board.ExtendedLastRead()) Create(lastRead_.emplace(), s, kLastReadFile);
}

void UserFileReplacement::AppendUser(std::span<const std::uint8_t> record) { Append(users_, record, kUsersFile); }

void UserFileReplacement::AppendLastRead(std::span<const std::uint8_t> record) {
  Append(*lastRead_, record, kLastReadFile);
}

ReplaceResult UserFileReplacement::ReplaceUserFiles(const std::vector<const SourceFile*>& sources) {
  Finish(users_, kUsersFile);
  if (lastRead_) Finish(*lastRead_, kLastReadFile);
  // As late as possible: the board may write until the marker. A file the
  // pass read twice is read back once.
  for (auto source = sources.begin(); source != sources.end(); ++source) {
    const auto earlier = std::find_if(sources.begin(), source, [&](const SourceFile* s) {
      return s->path() == (*source)->path();
    });
    if (earlier != source ? !(*source)->ReadAlike(**earlier) : !(*source)->StillAsRead()) {
      Abandon();
      return {.replaced = false, .changedFile = (*source)->path().filename().string()};
    }
  }
  std::vector<PairFile> files{kUsersFile};
  if (lastRead_) files.push_back(kLastReadFile);
  MarkReplacement(board_, files);
  // From the marker on the new files belong to the replacement, whatever
  // becomes of this process.
  users_.Keep();
  if (lastRead_) lastRead_->Keep();
  CompleteMarkedReplacement(board_);
  return {.replaced = true, .changedFile = {}};
}

// LASTREAD.ORV goes first: alone, it would be taken for the rest of a
// replacement that renamed USERS.ORV already.
void UserFileReplacement::Abandon() {
  lastRead_.reset();
  users_ = ReplacementFile();
}

}  // namespace orv
