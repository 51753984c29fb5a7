#include "replacement/PairPass.h"

#include "platform/DosName.h"
#include "platform/StopSignals.h"
#include "replacement/PassMessages.h"
#include "session/AuditLog.h"

namespace orv {

SourceFile& PairPass::Read(const PairFile& file, std::size_t recordSize) {
  // Named as in the directory the pass works in, as its new files are.
  sources_.push_back(std::make_unique<SourceFile>(FindDosName(leases_.Directory(), file.target), recordSize,
                                                  leases_.Share(file.target)));
  return *sources_.back();
}

SourceFile* PairPass::ReadLastRead() {
  return s_.board.ExtendedLastRead() ? &Read(kLastReadFile, LastReadRecord::kSize) : nullptr;
}

UserFileReplacement& PairPass::Replacement() {
  if (!replacement_) replacement_.emplace(s_, leases_);
  return *replacement_;
}

// The new files go before the readings, the later readings first, as they
// would going out of scope.
void PairPass::LetGo() {
  replacement_.reset();
  while (!sources_.empty()) sources_.pop_back();
}

OldPairKeeping PairPass::Keeping() const {
  return {.backups = s_.settings.backups,
          .restored = RestoredGeneration(),
          .pass = LogLine(),
          .time = s_.ui.console.Now(),
          .records = {}};
}

void PairPass::Log(LossTold told) {
  std::vector<std::string> lines = LogDetails();
  lines.insert(lines.begin(), LogLine());
  LogAuditLines(s_, lines, told);
}

bool PairPass::Run() {
  if (const std::vector<std::string> refused = leases_.Take(s_); !refused.empty()) {
    view_.Over();
    view_.Notice(refused);
    return false;
  }
  PairOutcome result;
  bool logged = false;
  try {
    if (const std::vector<std::string> givenUp = Write(); !givenUp.empty()) {
      if (replacement_) {
        replacement_->Abandon();
      } else {
        leases_.Release();
      }
      LetGo();
      view_.Over();
      view_.Notice(givenUp);
      return false;
    }
    std::vector<const SourceFile*> read;
    for (const auto& source : sources_) read.push_back(source.get());
    // From the marker to the last swap (milliseconds) only SIGKILL or a
    // power cut can stop the pass; a stop that waits ends it once the
    // files are in place, its line in ORV.LOG.
    const HeldStopSignals held;
    result = Replacement().ReplaceUserFiles(read, Keeping());
    if (held.Waiting() != 0 && result.replaced) {
      Log(LossTold::Not);
      logged = true;
    }
  } catch (const PassAbandoned& abandoned) {
    // The leases are released by now; the new files go with the readings.
    LetGo();
    view_.Abandoned();
    result.changedFile = abandoned.changedFile;
  }
  LetGo();
  view_.Over();
  if (!result.replaced) {
    view_.Notice(ChangedMeanwhileLines(result.changedFile));
  } else {
    Report();
    if (!logged) Log(LossTold::InABox);
  }
  // A write made into a new file whose swap was undone is gone with it: said
  // whether or not the pass's files stayed.
  if (!result.mayBeLost.empty()) view_.Notice(MayBeLostLines(result.mayBeLost));
  return result.replaced;
}

}  // namespace orv
