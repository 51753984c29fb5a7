#pragma once
// The program-wide state owned by the viewer for the whole run: the
// configurations, the record numbers, the board's open files and the
// viewer's copies of the current records. Every command works on it; it
// knows no command.
#include <filesystem>
#include <string>

#include "data/CompanionRecords.h"
#include "data/ProgramConfig.h"
#include "data/Settings.h"
#include "data/UserRecord.h"
#include "help/HelpHistory.h"
#include "platform/ProgramFiles.h"
#include "session/BoardFiles.h"
#include "tui/Dates.h"
#include "tui/ErrorBox.h"
#include "tui/Tui.h"

namespace orv {

inline constexpr const char* kProgramVersion = "1.30 ";

struct Session {
  Session(Tui& tui, ProgramFilePlaces places, std::filesystem::path boardDir)
      : ui(tui), programFiles(std::move(places)), boardDirectory(std::move(boardDir)), files(*this) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Tui& ui;
  ProgramFilePlaces programFiles;
  std::filesystem::path boardDirectory;
  std::filesystem::path helpFilePath;
  Settings settings;

  ProgramConfig config;
  BbsConfig bbs;
  bool extendedLastRead = false;

  int currentRecordNumber = 0;
  int lastRecordNumber = 0;
  int lastReadLastRecordNumber = 0;

  UserRecord user;
  LastReadRecord lastRead;
  SysInfoRecord sysInfo;

  BoardFiles files;

  RunTimer runTimer;
  HelpHistory helpHistory;
  // The key the viewer's dispatcher read last.
  Key commandKey;
  // F12 was pressed: the next key counts as an Alt key.
  bool altLayer = false;

  // A board file in the current directory, found whatever the case of its name.
  std::filesystem::path BoardFile(const char* dosName) const;
  std::uint8_t Col(Colour c) const { return config.Col(c); }
  // The numbered error box; the program goes on after it.
  void Error(ErrorNumber number);
  // The numbered error box that ends the program.
  [[noreturn]] void Fatal(ErrorNumber number, const std::string& reason = "");
  // The help viewer on the program's help file with this run's history.
  void Help(const std::string& context);
  // The current user (and last-read record) read from the files again.
  void ReadCurrentRecords();
  // The current user written back to USERS.BBS.
  void WriteCurrentUser();
};

}  // namespace orv
