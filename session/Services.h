#pragma once
// What every command may use besides the board and the viewer's state: the
// terminal, the program's own files and settings, the numbered error boxes
// and the help viewer. Read once at start-up; no command changes them, but
// for the note that the audit log's failure was told.
#include <filesystem>
#include <functional>
#include <string>

#include "data/ErrorCatalogue.h"
#include "data/ProgramConfig.h"
#include "data/Settings.h"
#include "help/HelpHistory.h"
#include "help/HelpTopics.h"
#include "platform/ProgramFiles.h"
#include "session/RunTimer.h"
#include "tui/Tui.h"

namespace orv {

struct Services {
  Services(Tui& tui, ProgramFilePlaces places) : ui(tui), programFiles(std::move(places)) {}

  Tui& ui;
  ProgramFilePlaces programFiles;
  std::filesystem::path helpFilePath;
  Settings settings;
  ProgramConfig config;
  RunTimer runTimer;
  HelpHistory helpHistory;
  // The box that the audit log cannot be written was shown: once a run.
  bool auditLogFailureShown = false;

  std::uint8_t Col(Colour c) const { return config.Col(c); }
  // The numbered error box; the program goes on after it.
  void Error(ErrorNumber number);
  // The numbered error box that ends the program.
  [[noreturn]] void Fatal(ErrorNumber number, const std::string& reason = "");
  // The help viewer on the program's help file with this run's history.
  void Help(HelpTopic topic);
  // A line said in a message box, which waits for a key; where the program
  // runs without a screen (orv-maint), handed to `sayWithoutScreen` instead.
  void Say(const std::string& line);
  std::function<void(const std::string&)> sayWithoutScreen;
  // Orvane runs read-only (--read-only, read_only = on): the board's files
  // are opened for reading only and nothing is written anywhere.
  bool ReadOnly() const { return settings.readOnly; }
  // The one line a command that would write says instead, in a message box.
  void SayReadOnly();
};

}  // namespace orv
