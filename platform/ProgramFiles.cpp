/*
 * Builds a ranked list of directories from the environment and the program's own location, then
 * answers lookups by file name against it. OfThisProgram reads the environment once and fixes the
 * list; the order of its additions is the order of precedence. Find and SearchedText both rest on
 * FoundAt, which asks the file system anew on each call, so files that come or go later are
 * noticed while changed variables are not.
 */
#include "platform/ProgramFiles.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/DosName.h"


namespace orv {

namespace {

// A variable that is set and not empty.
std::optional<std::filesystem::path> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

// $XDG_CONFIG_HOME/orvane; a relative XDG_CONFIG_HOME is ignored, as the
// base directory rules have it.
std::filesystem::path XdgDirectory() {
  // A relative value falls through to HOME as if the variable were unset.
  if (const auto xdg = Variable("XDG_CONFIG_HOME"); xdg && xdg->is_absolute()) return *xdg / "orvane";
  if (const auto home = Variable("HOME")) return *home / ".config" / "orvane";
  // An empty path means no directory can be named; AddOnce drops it.
  return {};
}

// DIR/orvane for each DIR of $XDG_CONFIG_DIRS, in its order (/etc/xdg when
// it is unset or empty); relative entries are ignored, as the base directory
// rules have it.
std::vector<std::filesystem::path> XdgSystemDirectories() {
  const char* value = std::getenv("XDG_CONFIG_DIRS");
  const std::string list = value == nullptr || *value == '\0' ? "/etc/xdg" : value;
  std::vector<std::filesystem::path> directories;
  // The bound includes list.size(), where substr still gives an empty entry, which is not absolute
  // and so is skipped. For "/a:/b" start goes 0, 3, 6: the last end is the size 5, and 6 ends the
  // loop.
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t end = std::min(list.find(':', start), list.size());
    const std::filesystem::path entry(list.substr(start, end - start));
    if (entry.is_absolute()) directories.push_back(entry / "orvane");
    start = end + 1;
  }
  return directories;
}

// Keeps the first, higher-ranking mention of a place. Paths are compared as written, so two
// spellings of one directory both stay.
void AddOnce(std::vector<std::filesystem::path>& places, const std::filesystem::path& place) {
  if (place.empty()) return;
  for (const auto& p : places) {
    if (p == place) return;
  }
  places.push_back(place);
}

}  // namespace

std::filesystem::path ProgramFilePlaces::InstallationDirectory(const std::filesystem::path& programDirectory) {
  const std::filesystem::path layout(ORV_INSTALL_DIR);
  std::filesystem::path prefix = programDirectory;
  std::vector<std::filesystem::path> parts(layout.begin(), layout.end());
  // Strips the layout from the end of the path, last component first. With a layout of lib/orvane,
  // /opt/x/lib/orvane loses orvane, then lib, and leaves the prefix /opt/x.
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    if (prefix.filename() != *part) return ORV_INSTALL_CONFIG_DIR;
    prefix = prefix.parent_path();
  }
  if (prefix == "/usr") return "/etc/orvane";
  return prefix / "etc" / "orvane";
}

// The list copies the directory before the move empties it; this relies on settingsDirectories_
// being declared ahead of programDirectory_.
ProgramFilePlaces::ProgramFilePlaces(std::filesystem::path programDirectory)
    : settingsDirectories_{programDirectory}, programDirectory_(std::move(programDirectory)) {}

ProgramFilePlaces::ProgramFilePlaces(std::vector<std::filesystem::path> settingsDirectories,
                                     std::filesystem::path programDirectory)
    : settingsDirectories_(std::move(settingsDirectories)), programDirectory_(std::move(programDirectory)) {}

ProgramFilePlaces ProgramFilePlaces::OfThisProgram() {
  const std::filesystem::path programDirectory = ProgramDirectoryPath();
  std::vector<std::filesystem::path> places;
  if (const auto own = Variable("ORV_CONFIG_DIR")) AddOnce(places, *own);
  AddOnce(places, XdgDirectory());
  for (const auto& system : XdgSystemDirectories()) AddOnce(places, system);
  AddOnce(places, programDirectory);
  AddOnce(places, InstallationDirectory(programDirectory));
  return ProgramFilePlaces(std::move(places), programDirectory);
}

std::filesystem::path ProgramFilePlaces::OwnDirectory() {
  if (const auto own = Variable("ORV_CONFIG_DIR")) return *own;
  return XdgDirectory();
}

std::optional<std::filesystem::path> ProgramFilePlaces::Find(std::string_view dosName) const {
  const std::size_t at = FoundAt(dosName);
  if (at == settingsDirectories_.size()) return std::nullopt;
  return FindDosName(settingsDirectories_[at], dosName);
}

std::string ProgramFilePlaces::SearchedText(std::string_view dosName) const {
  // Found at index 1 lists two directories; a name not found gives size() + 1, cut back to the
  // whole list.
  const std::size_t last = std::min(FoundAt(dosName) + 1, settingsDirectories_.size());
  std::string text = std::string(dosName) + " looked for in ";
  for (std::size_t i = 0; i < last; ++i) text += (i > 0 ? ", " : "") + settingsDirectories_[i].string();
  return text;
}

std::size_t ProgramFilePlaces::FoundAt(std::string_view dosName) const {
  std::size_t at = 0;
  for (; at < settingsDirectories_.size(); ++at) {
    // With an error code the status call does not throw, so a missing directory just moves the
    // search on.
    std::error_code ec;
    // Any entry of the name counts, a dangling link too: what is there and
    // cannot be read is reported, never passed over.
    if (std::filesystem::exists(std::filesystem::symlink_status(FindDosName(settingsDirectories_[at], dosName), ec))) {
      break;
    }
  }
  return at;
}

}  // namespace orv
