#pragma once
// The program-wide state owned by the viewer for the whole run: the
// configurations, the record numbers, the open data files and the viewer's
// copies of the current records.
#include <filesystem>
#include <string>

#include "data/CompanionRecords.h"
#include "data/ProgramConfig.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "data/UserRecord.h"
#include "help/HelpHistory.h"
#include "tui/Dates.h"
#include "tui/Tui.h"

namespace orv {

inline constexpr const char* kProgramVersion = "1.30 ";
// Record numbers are 16-bit signed: at most this many records.
inline constexpr int kMaxRecords = 32768;

struct Session {
  Session(Tui& tui, std::filesystem::path programDir, std::filesystem::path boardDir)
      : ui(tui), programDirectory(std::move(programDir)), boardDirectory(std::move(boardDir)) {}

  Tui& ui;
  std::filesystem::path programDirectory;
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

  RecordFile usersFile;
  RecordFile lastReadFile;
  RecordFile sysInfoFile;

  RunTimer runTimer;
  HelpHistory helpHistory;
  // The key the viewer's dispatcher read last.
  Key commandKey;
  // F12 was pressed: the next key counts as an Alt key.
  bool altLayer = false;

  // A board file in the current directory, found whatever the case of its name.
  std::filesystem::path BoardFile(const char* dosName) const;
  std::uint8_t Col(Colour c) const { return config.Col(c); }
  void Error(int number, bool fatal);
  // The help viewer on the program's help file with this run's history.
  void Help(const std::string& context);
  // Position USERS.BBS on the current record and write the current user.
  void WriteCurrentUser();
};

}  // namespace orv
