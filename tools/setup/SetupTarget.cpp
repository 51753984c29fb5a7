/*
 * Decides which file a configuration is read from and written to, and does the writing.
 * ChooseSetupTarget yields a file and, where one applies, a fallback. SaveConfig tries the file
 * first and turns to the fallback only when the system refuses the write, so a full disk is
 * reported instead of being hidden by a copy elsewhere. Failures come back as text in SaveResult,
 * not as exceptions of its own.
 */
#include "tools/setup/SetupTarget.h"

#include <system_error>

namespace orv {

namespace {

constexpr const char* kFileName = "ORV.CFG";

// A write this user may not make here (as opposed to a failing disk).
bool Refused(const std::error_code& ec) {
  return ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
         ec == std::errc::read_only_file_system;
}

}  // namespace

SetupTarget ChooseSetupTarget(const std::filesystem::path& named, const ProgramFilePlaces& places) {
  if (!named.empty()) return {named, {}};
  const std::filesystem::path own = ProgramFilePlaces::OwnDirectory();
  const std::filesystem::path ownCopy = own.empty() ? std::filesystem::path() : own / kFileName;
  // ownCopy stays empty when the file found is already that copy, so SaveConfig does not try the
  // same path twice.
  if (const auto found = places.Find(kFileName)) return {*found, *found == ownCopy ? std::filesystem::path() : ownCopy};
  return {ownCopy, {}};
}

SaveResult SaveConfig(const SetupTarget& target, const ConfigFile& config) {
  if (target.file.empty()) return {"no place for ORV.CFG: HOME is not set (name a FILE, or set ORV_CONFIG_DIR)", {}, {}};
  std::error_code ec;
  const auto writeTo = [&](const std::filesystem::path& file) {
    // The sysop's own directory is made when it is missing; no other.
    if (file.parent_path() == ProgramFilePlaces::OwnDirectory()) std::filesystem::create_directories(file.parent_path(), ec);
    ec = WriteConfigFile(file, config);
  };
  writeTo(target.file);
  if (!ec) return {"", target.file, ""};
  if (!Refused(ec) || target.ownCopy.empty()) return {"cannot write " + target.file.string() + ": " + ec.message(), {}, {}};
  // Kept now, because the second writeTo overwrites ec and the notice still has to say why the
  // first file was refused.
  const std::string why = ec.message();
  writeTo(target.ownCopy);
  if (ec) return {"cannot write " + target.ownCopy.string() + ": " + ec.message(), {}, {}};
  return {"", target.ownCopy,
          target.file.string() + " cannot be written here (" + why + "); wrote your own copy " +
              target.ownCopy.string() + ", which Orvane reads first"};
}

}  // namespace orv
