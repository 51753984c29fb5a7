#pragma once
// Where the program's own files are found. ORV.CFG and ORV.INI are each
// looked for on their own in a list of directories, the first that holds the
// file winning:
//
//   $ORV_CONFIG_DIR                          when set
//   $XDG_CONFIG_HOME/orvane                  (~/.config/orvane when unset)
//   DIR/orvane for each DIR of $XDG_CONFIG_DIRS  (/etc/xdg when unset)
//   the program's directory
//   the installation's etc/orvane            (see InstallationDirectory)
//
// ORV.HLP stays with the program, in the program's directory.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

class ProgramFilePlaces {
 public:
  // Only the program's directory, for everything: a program run with its
  // files in one place (tests, benchmarks). Not explicit, so that a directory
  // stands wherever places are asked for.
  ProgramFilePlaces(std::filesystem::path programDirectory);
  ProgramFilePlaces(std::vector<std::filesystem::path> settingsDirectories, std::filesystem::path programDirectory);

  // The places of the running program, from the environment.
  static ProgramFilePlaces OfThisProgram();

  const std::vector<std::filesystem::path>& settingsDirectories() const { return settingsDirectories_; }
  const std::filesystem::path& programDirectory() const { return programDirectory_; }

  // The file in the first directory that holds an entry of that name
  // (whatever the case of the name), or nothing.
  std::optional<std::filesystem::path> Find(std::string_view dosName) const;
  // The directories looked in for the name, up to the one that holds it, as
  // one line: "ORV.CFG looked for in /a, /b".
  std::string SearchedText(std::string_view dosName) const;
  // The installation's etc/orvane: PREFIX/etc/orvane for a program in
  // PREFIX/lib/orvane, /etc/orvane when PREFIX is /usr (the package); for a
  // program elsewhere (a build tree) the one the build was configured with.
  static std::filesystem::path InstallationDirectory(const std::filesystem::path& programDirectory);
  // The sysop's own directory: $ORV_CONFIG_DIR when set, else the XDG one;
  // empty when neither can be named (no HOME).
  static std::filesystem::path OwnDirectory();

 private:
  // The index of the first directory holding the name; size() when none does.
  std::size_t FoundAt(std::string_view dosName) const;
  std::vector<std::filesystem::path> settingsDirectories_;
  std::filesystem::path programDirectory_;
};

}  // namespace orv
