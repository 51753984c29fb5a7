#include "maintenance/SortPass.h"

#include <algorithm>

#include "data/RecordBlockReader.h"
#include "maintenance/SortOrder.h"
#include "replacement/PairPass.h"

namespace orv {

namespace {

constexpr int kReadBarEvery = 25;

// The sort's own part of the pass over the pair: USERS.BBS read for the
// sort keys, then both files written in the new order.
class SortRun final : public PairPass {
 public:
  SortRun(Session& s, SortView& view, SortOrder order) : PairPass(s, view), view_(view), order_(order) {}

 private:
  std::vector<std::string> Write() override {
    view_.Phase("Reading data from USERS.BBS", true);
    SourceFile& readPhase = ReadUsers();
    std::vector<SortEntry> entries = ReadEntries(readPhase);
    view_.Phase("Sorting the userrecords", true);
    SortEntries(entries, order_);
    BreakTiesByName(entries, order_, NamesOf(readPhase, RecordsOfEqualKeys(entries, order_)));
    view_.Phase("Writing data out into new userfile", false);
    const std::vector<int> newOrder = RecordsInOrder(std::move(entries));
    records_ = newOrder.size();
    WriteInOrder(newOrder);
    return {};
  }

  std::string LogLine() const override {
    return std::string("Sort (") + SortOrderName(order_) + "): " + std::to_string(records_) + " records in the new order";
  }

  // Record 0, then the records of the sorted entries; the entries are let
  // go, so that the writing holds only the record numbers.
  static std::vector<int> RecordsInOrder(std::vector<SortEntry> entries) {
    std::vector<int> records;
    records.reserve(entries.size() + 1);
    records.push_back(0);
    for (const SortEntry& entry : entries) records.push_back(entry.record);
    return records;
  }

  // One entry for every user after record 0 (which is read for the check
  // against changes only).
  std::vector<SortEntry> ReadEntries(SourceFile& users) {
    const ClockReading today = session().ui.console.Now();
    const int lastRecord = users.Count() - 1;
    std::vector<SortEntry> entries;
    entries.reserve(static_cast<std::size_t>(std::max(lastRecord, 0)));
    UserRecord user;
    view_.Start(lastRecord);
    RecordBlockReader records = users.InFileOrder();
    for (int record = 0; record <= lastRecord; ++record) {
      const auto bytes = records.NextOrRuntimeError().bytes;
      if (record == 0) continue;
      user.Assign(bytes);
      entries.push_back(SortEntryOf(record, user, today));
      const long read = static_cast<long>(entries.size());
      if ((read + 1) % kReadBarEvery == 0) view_.Show(read + 1);
    }
    return entries;
  }

  // The whole names of the records (in file order), read again.
  static std::unordered_map<int, std::string> NamesOf(SourceFile& users, const std::vector<int>& records) {
    std::unordered_map<int, std::string> names;
    std::size_t next = 0;
    UserRecord user;
    users.ReadInOrder(records, [&](std::span<const std::uint8_t> piece) {
      for (std::size_t at = 0; at < piece.size(); at += UserRecord::kSize) {
        user.Assign(piece.subspan(at, UserRecord::kSize));
        names.emplace(records[next++], std::string(user.NameView()));
      }
    }, SourceFile::Reading::Again);
    return names;
  }

  // The records in their new order, each file read again in pieces; the
  // bar counts the records written to both files.
  void WriteInOrder(const std::vector<int>& records) {
    SourceFile& users = ReadUsers();
    SourceFile* lastRead = ReadLastRead();
    UserFileReplacement& replacement = Replacement();
    const long perFile = static_cast<long>(records.size());
    view_.Start(lastRead ? 2 * perFile : perFile);
    long written = 0;
    const auto wrote = [&](std::span<const std::uint8_t> piece, std::size_t recordSize) {
      written += static_cast<long>(piece.size() / recordSize);
      view_.Show(written);
    };
    users.ReadInOrder(records, [&](std::span<const std::uint8_t> piece) {
      replacement.AppendUser(piece);
      wrote(piece, UserRecord::kSize);
    });
    if (lastRead) {
      lastRead->ReadInOrder(records, [&](std::span<const std::uint8_t> piece) {
        replacement.AppendLastRead(piece);
        wrote(piece, LastReadRecord::kSize);
      });
    }
    view_.Written();
  }

  SortView& view_;
  const SortOrder order_;
  std::size_t records_ = 0;
};

}  // namespace

const char* SortOrderName(SortOrder order) {
  switch (order) {
    case SortOrder::LevelName: return "security level, name";
    case SortOrder::TimesName: return "times called, name";
    case SortOrder::LastCallName: return "last call, name";
    case SortOrder::TimesLastCall: break;
  }
  return "times called, last call";
}

bool RunSortPass(Session& s, SortView& view, SortOrder order) { return SortRun(s, view, order).Run(); }

}  // namespace orv
