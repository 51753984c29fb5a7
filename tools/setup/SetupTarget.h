#pragma once
// Which ORV.CFG the setup program works on. A file named on the command line
// is that file. Without one it is the ORV.CFG Orvane reads (the first of the
// program's places that holds one); when that cannot be written here (the
// installation's copy, owned by root), the changes go to the sysop's own copy
// in ~/.config/orvane (or $ORV_CONFIG_DIR), which Orvane then reads first.
// When no place holds one, the sysop's own copy is made.
#include <filesystem>
#include <string>

#include "platform/ProgramFiles.h"
#include "tools/setup/SetupFile.h"

namespace orv {

struct SetupTarget {
  std::filesystem::path file;     // the file read and, when it can be, written
  std::filesystem::path ownCopy;  // where the changes go when `file` cannot be written; empty with a named file
  bool longerFileTaken = false;   // --force: a file longer than the record is read, its bytes behind it kept
};

SetupTarget ChooseSetupTarget(const std::filesystem::path& named, const ProgramFilePlaces& places);

struct SaveResult {
  std::string error;              // "" when written
  std::filesystem::path written;  // the file written
  std::string notice;             // says that the sysop's own copy was written instead, and why
};

// Writes the bytes to the target's file or, when that is refused here, to
// its own copy.
SaveResult SaveConfig(const SetupTarget& target, const ConfigFile& config);

}  // namespace orv
