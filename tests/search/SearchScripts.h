#pragma once
// Script pieces and screen readers for the search tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/Keys.h"
#include "support/RunProgram.h"
#include "support/Screens.h"
#include "support/ScriptedConsole.h"
#include "support/TestBoard.h"
#include "support/WindowScripts.h"

namespace orv::test {

inline Key Letter(char c) {
  const auto ch = static_cast<std::uint8_t>(c);
  return Key{ch, ScanCodeOfChar(ch)};
}

// The record number in the viewer's title "[ User # n of m ]", any width.
inline int CounterRecord(const Frame& f) {
  const std::string row = RowText(f, 1);
  const std::size_t at = row.find("[ User #");
  return at == std::string::npos ? -1 : std::stoi(row.substr(at + 8));
}

// The record numbers at the start of the list lines shown from `firstRow`
// on, text from `column`, as long as the rows hold list lines.
inline std::vector<int> ListedRecords(const Frame& f, int firstRow, int lastRow, int column) {
  std::vector<int> records;
  for (int row = firstRow; row <= lastRow; ++row) {
    const std::string number = TextAt(f, row, column, 5);
    if (number.find_first_of("0123456789") == std::string::npos) break;
    records.push_back(std::stoi(number));
  }
  return records;
}

// Ends a script that is back in the viewer: notes the record shown and
// leaves the program; returns that record.
inline int RunToExitShowing(TestBoard& board, ScriptedConsole& console) {
  int shown = -1;
  console.Then([&](const Frame& f) { shown = CounterRecord(f); }).Press(kEscKey);
  RunToExit(board, console);
  return shown;
}

// Ends a script that shows a found-users list (lines from row 3, text from
// `column`): notes the records listed, leaves the list, the menu and the
// program; returns the records.
inline std::vector<int> RunToExitListing(TestBoard& board, ScriptedConsole& console, int column) {
  std::vector<int> found;
  console.Then([&](const Frame& f) { found = ListedRecords(f, 3, 23, column); });
  console.Press(kEscKey).Press(kEscKey).Press(kEscKey);
  RunToExit(board, console);
  return found;
}

inline bool Shows(const Frame& f, const std::string& text) { return ScreenText(f).find(text) != std::string::npos; }

// The board's files, their bytes and times, to tell that nothing wrote them.
class BoardFilesUnchanged {
 public:
  explicit BoardFilesUnchanged(const TestBoard& board) : board_(board) {
    for (const char* name : {"USERS.BBS", "LASTREAD.BBS", "SYSINFO.BBS"}) {
      if (!std::filesystem::exists(board.file(name))) continue;
      before_[name] = {board.Bytes(name), MakeOld(board.file(name))};
    }
  }
  void Check(const std::string& what) const {
    for (const auto& [name, state] : before_) {
      EXPECT_EQ(board_.Bytes(name), state.bytes) << name << ": " << what;
      EXPECT_EQ(std::filesystem::last_write_time(board_.file(name)), state.time) << name << ": " << what;
    }
  }

 private:
  struct State {
    std::vector<std::uint8_t> bytes;
    std::filesystem::file_time_type time;
  };
  const TestBoard& board_;
  std::map<std::string, State> before_;
};

}  // namespace orv::test
