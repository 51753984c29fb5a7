/*
 * Puts new user files in place so that a stop at any point can be recovered from. MarkReplacement
 * writes the marker before any rename; CompleteMarkedReplacement then renames what the marker
 * names, flushes the directory and erases the marker last. While the marker exists the completion
 * can run again, since a temporary file that is gone counts as already renamed. Errors go through
 * Fail, which does not return.
 */
#include "maintenance/MarkedReplacement.h"

#include <algorithm>
#include <fstream>
#include <optional>

#include "data/RecordFile.h"
#include "platform/DosName.h"
#include "platform/FaultPoint.h"
#include "platform/ProgramEnd.h"
#include "platform/ReplaceFile.h"
#include "platform/ReplacementFile.h"

namespace orv {

namespace {

std::optional<std::filesystem::path> Existing(const std::filesystem::path& board, const char* dosName) {
  const std::filesystem::path path = FindDosName(board, dosName);
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return path;
  return std::nullopt;
}

[[noreturn]] void Fail(std::error_code ec, const std::string& place) {
  RaiseRuntimeError(RuntimeErrorFromErrno(ec.value()), place);
}

void FlushDirectory(const std::filesystem::path& board) {
  if (const std::error_code ec = SyncDirectory(board)) Fail(ec, "board directory flush");
}

// The files the marker names; every pair file when it names none that is
// known (the marker is this program's own, so that means a damaged one).
std::vector<PairFile> MarkedFiles(const std::filesystem::path& marker) {
  std::vector<std::string> lines;
  std::ifstream in(marker);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<PairFile> files;
  for (const PairFile& file : kPairFiles) {
    if (std::find(lines.begin(), lines.end(), file.target) != lines.end()) files.push_back(file);
  }
  if (files.empty()) files.assign(kPairFiles.begin(), kPairFiles.end());
  return files;
}

}  // namespace

// Writes one target name to a line, "USERS.BBS" then "LASTREAD.BBS" for the pair. MarkedFiles
// compares whole lines, so the names must stand there exactly as in kPairFiles.
void MarkReplacement(const std::filesystem::path& board, const std::vector<PairFile>& files) {
  std::string text;
  for (const PairFile& file : files) text += std::string(file.target) + "\n";
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  if (const std::error_code ec = ReplaceFile(board / kReplacementMarker, bytes)) {
    Fail(ec, std::string(kReplacementMarker) + " write");
  }
  FaultPoint(kMarkedStep);
}

bool ReplacementMarked(const std::filesystem::path& board) { return Existing(board, kReplacementMarker).has_value(); }

std::vector<std::string> CompleteMarkedReplacement(const std::filesystem::path& board) {
  const std::filesystem::path marker = FindDosName(board, kReplacementMarker);
  std::vector<std::string> targets;
  for (const PairFile& file : MarkedFiles(marker)) {
    targets.emplace_back(file.target);
    const std::optional<std::filesystem::path> temporary = Existing(board, file.temporary);
    if (!temporary) continue;  // renamed before the stop
    if (const std::error_code ec = RenameOver(*temporary, FindDosName(board, file.target))) {
      Fail(ec, std::string(file.target) + " rename");
    }
    FaultPoint(file.replacedStep);
  }
  // The renames must be on the disk before the marker goes: a stop that kept the erase but lost a
  // rename would leave nothing to say the work is unfinished.
  FlushDirectory(board);
  std::error_code ec;
  // remove also returns false for a marker that is already gone; only a set ec is a failure.
  if (!std::filesystem::remove(marker, ec) && ec) Fail(ec, std::string(kReplacementMarker) + " erase");
  // Makes the erase last. A marker that came back after a stop could vouch for temporary files a
  // later pass had not finished.
  FlushDirectory(board);
  return targets;
}

}  // namespace orv
