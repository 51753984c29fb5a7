#pragma once
// What orv-maint's passes show: a progress line on stderr while the pass
// runs (only when stderr is a terminal, and never the alternate screen), and
// the notices the full-screen commands show in their windows, kept for
// stderr afterwards.
#include <ostream>
#include <string>
#include <vector>

#include "maintenance/PackPass.h"
#include "maintenance/SortPass.h"
#include "replacement/PassProgress.h"

namespace orv {

class ProgressLine final : public PassProgress {
 public:
  // `shown`: stderr is a terminal.
  ProgressLine(std::ostream& err, std::string what, bool shown) : err_(err), what_(std::move(what)), shown_(shown) {}
  ~ProgressLine() override { Clear(); }
  void Start(long total) override;
  void Show(long done) override;
  // The line taken off again.
  void Clear();

 private:
  std::ostream& err_;
  std::string what_;
  bool shown_;
  long total_ = 0;
  int percent_ = -1;
  bool written_ = false;
};

// The notices of a pass, each a few lines.
using PassNotices = std::vector<std::vector<std::string>>;

class MaintPackView final : public PackView {
 public:
  MaintPackView(ProgressLine& progress, long records) : progress_(progress) { progress_.Start(records); }
  void WriteCount(int record) override { progress_.Show(record); }
  void WriteRemoved(int, const UserRecord&, const std::string&) override {}
  void EndList() override { progress_.Clear(); }
  void WriteReport(long deleted, int) override { deleted_ = deleted; }
  void Notice(const std::vector<std::string>& lines) override { notices.push_back(lines); }

  long Deleted() const { return deleted_; }
  PassNotices notices;

 private:
  ProgressLine& progress_;
  long deleted_ = 0;
};

class MaintSortView final : public SortView {
 public:
  explicit MaintSortView(ProgressLine& progress) : progress_(progress) {}
  void Phase(const char*, bool) override {}
  void Start(long total) override { progress_.Start(total); }
  void Show(long done) override { progress_.Show(done); }
  void Written() override {}
  void Over() override { progress_.Clear(); }
  void Notice(const std::vector<std::string>& lines) override { notices.push_back(lines); }

  PassNotices notices;

 private:
  ProgressLine& progress_;
};

}  // namespace orv
