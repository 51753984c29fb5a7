/*
 * Guards one pass in two layers: a lock on the board directory, then an exclusive lease for each
 * file. Take either returns no lines, with every wanted lease held, or the lines to show; the pass
 * then reads through Share, calls ThrowIfBroken as it goes, and Release lets go of both layers.
 */
#include "replacement/PassLeases.h"

#include <cstring>

#include "platform/FaultPoint.h"
#include "replacement/PairPlace.h"
#include "replacement/PassMessages.h"

namespace orv {

std::vector<std::string> PassLeases::Take(const Session& s) {
  Release();
  const PairPlace place = FindPairPlace(s.board.Directory(), s.board.ExtendedLastRead());
  if (!place.refused.empty()) return place.refused;
  directoryPath_ = place.directory;
  // Another error (a directory this process may not open) leaves the pass
  // to what the leases tell.
  if (directory_.TryLock(directoryPath_) == std::errc::operation_would_block) return AnotherPassLines();
  // Read before the first lease is taken, so that a break signalled while the second is being
  // taken shows at the next ThrowIfBroken.
  breaksSeen_ = LeaseBreaksSeen();
  std::vector<const char*> targets{kUsersFile.target};
  if (s.board.ExtendedLastRead()) targets.push_back(kLastReadFile.target);
  for (const char* target : targets) {
    FileLease lease;
    if (const std::error_code ec = lease.Take(s.board.File(target), LeaseKind::Exclusive)) {
      Release();
      return LeaseRefusedLines(target, ec);
    }
    leases_.push_back({target, std::move(lease)});
  }
  return {};
}

std::string PassLeases::Broken() const {
  for (const Held& held : leases_) {
    if (!held.lease.Holds()) return held.target;
  }
  return {};
}

void PassLeases::ThrowIfBroken() {
  const unsigned seen = LeaseBreaksSeen();
  if (seen == breaksSeen_) return;
  // A moved count is only a hint, and Broken decides. Storing the count read before that look lets
  // a later break show again.
  breaksSeen_ = seen;
  // Named before Release, which empties the list Broken looks through.
  std::string broken = Broken();
  if (broken.empty()) return;
  Release();
  throw PassAbandoned{std::move(broken)};
}

SharedLease PassLeases::Share(const char* target) const {
  const FileLease* lease = For(target);
  return lease != nullptr ? lease->Share() : SharedLease{};
}

const FileLease* PassLeases::For(const char* target) const {
  for (const Held& held : leases_) {
    if (std::strcmp(held.target, target) == 0) return &held.lease;
  }
  return nullptr;
}

void PassLeases::Release() {
  directory_.Unlock();
  if (leases_.empty()) return;
  leases_.clear();
  FaultPoint(kReleasedStep);
}

}  // namespace orv
