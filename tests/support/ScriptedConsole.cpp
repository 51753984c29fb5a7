/*
 * Plays a queue of steps to the program in place of a terminal. The building methods append steps;
 * ReadKey and WaitForInput take them from the front, and checks see the frame last given to
 * Present. A step leaves the queue before it runs, so a check may itself append more, which land
 * behind those still queued.
 */
#include "support/ScriptedConsole.h"

#include <cctype>
#include <string_view>
#include <utility>

#include "platform/ScanCodes.h"

namespace orv {

ScriptedConsole& ScriptedConsole::Press(Key key) {
  script_.push_back(Step{Step::KeyStep, key, {}, {}});
  return *this;
}

ScriptedConsole& ScriptedConsole::Click(int row, int column) {
  for (const MouseAction action : {MouseAction::Press, MouseAction::Release}) {
    Press(MouseInput(MouseReport{.action = action, .row = row, .column = column}));
  }
  return *this;
}

ScriptedConsole& ScriptedConsole::Type(const std::string& text) {
  for (const char c : text) {
    const auto ch = static_cast<std::uint8_t>(c);
    Press(Key{ch, ScanCodeOfChar(ch)});
  }
  return *this;
}

ScriptedConsole& ScriptedConsole::Paste(const std::string& text) {
  for (const char c : text) {
    const auto ch = static_cast<std::uint8_t>(c);
    Press(Key{ch, ScanCodeOfChar(ch), true});
  }
  return *this;
}

// The state lasts until the next Hold step, across any number of keys.
ScriptedConsole& ScriptedConsole::Hold(ShiftState shift) {
  script_.push_back(Step{Step::ShiftStep, {}, shift, {}});
  return *this;
}

ScriptedConsole& ScriptedConsole::Then(Check check) {
  script_.push_back(Step{Step::CheckStep, {}, {}, std::move(check)});
  return *this;
}

ScriptedConsole& ScriptedConsole::Change(std::vector<std::string> names, std::function<void()> write) {
  script_.push_back(Step{Step::ChangeStep, {}, {}, {}, std::move(names), std::move(write)});
  return *this;
}

// The watch hands on what the script's changes reported.
class ScriptedConsole::Watch final : public FileWatch {
 public:
  // Refers to the console's own list, so the console must outlive the watch. Taking the changes
  // empties that list, so each name is handed over once.
  explicit Watch(FileChanges& changes) : changes_(changes) {}
  FileChanges TakeChanges() override { return std::exchange(changes_, FileChanges{}); }

 private:
  FileChanges& changes_;
};

WatchStart ScriptedConsole::WatchDirectory(const std::filesystem::path&) {
  ++watches_;
  if (beforeWatch_) beforeWatch_();
  WatchStart start;
  if (!watchFailure_.empty()) {
    start.failure = watchFailure_;
    return start;
  }
  start.watch = std::make_unique<Watch>(changes_);
  start.networkFileSystem = networkFileSystem_;
  return start;
}

void ScriptedConsole::RunStep(Step& step) {
  switch (step.kind) {
    case Step::ShiftStep: shift_ = step.shift; break;
    case Step::CheckStep: step.check(last_); break;
    case Step::ChangeStep:
      // The files change before the names are queued, so a report never precedes its write.
      step.write();
      for (std::string& name : step.names) changes_.names.push_back(std::move(name));
      break;
    case Step::KeyStep: break;
  }
}

void ScriptedConsole::Present(const Frame& frame) {
  last_ = frame;
  ++presents_;
}

// A check in front hides the keys behind it: with Then, Press queued, this is false until the
// check has run, so a loop that drains waiting keys stops there.
bool ScriptedConsole::KeyWaiting() { return !script_.empty() && script_.front().kind == Step::KeyStep; }

void ScriptedConsole::RunNonKeySteps() {
  while (!script_.empty() && script_.front().kind != Step::KeyStep) {
    Step step = std::move(script_.front());
    script_.pop_front();
    RunStep(step);
  }
}

// Runs every step before the next key at once, all against the same last frame, unlike
// WaitForInput.
Key ScriptedConsole::ReadKey() {
  RunNonKeySteps();
  if (script_.empty()) Exhausted();
  const Key k = script_.front().key;
  script_.pop_front();
  return k;
}

// The timeout is ignored: the call returns at once, having run at most one step and left any key
// for ReadKey.
void ScriptedConsole::WaitForInput(int) {
  if (script_.empty()) Exhausted();
  // One step at a time, so that the program redraws between them.
  if (script_.front().kind == Step::KeyStep) return;
  Step step = std::move(script_.front());
  script_.pop_front();
  RunStep(step);
}

void ScriptedConsole::Leave(const Frame* keep) {
  left_ = true;
  if (keep) kept_ = *keep;
}

void ScriptedConsole::Exhausted() const {
  std::string screen;
  for (int r = 1; r <= kScreenRows; ++r) screen += RowText(last_, r) + "\n";
  throw ScriptExhausted("the script ran dry while the program waited for a key; screen:\n" + screen);
}

std::uint8_t ScanCodeOfChar(std::uint8_t ch) {
  switch (ch) {
    case 27: return scan::kEsc;
    case 8: return scan::kBackspace;
    case 9: return scan::kTab;
    case 10:
    case 13: return scan::kEnter;
    // Bytes from 0x80 up get 0, as they are outside ASCII and could turn negative as a char.
    default: return ch < 0x80 ? scan::OfChar(static_cast<char>(ch)) : 0;
  }
}

std::string RowText(const Frame& frame, int row) {
  std::string text;
  // Columns count from 1, so column 11 stands at index 10 of the text.
  for (int c = 1; c <= kScreenCols; ++c) text += static_cast<char>(frame.at(row, c).ch);
  return text;
}

ChildOutcome ScriptedConsole::RunChild(const ChildProgram& program) {
  children_.push_back(program);
  return child_ ? child_(program) : ChildOutcome{true, 0};
}

bool ScriptedConsole::Print(std::string_view text) {
  if (!printerReady_) return false;
  printed_ += text;
  return true;
}

}  // namespace orv
