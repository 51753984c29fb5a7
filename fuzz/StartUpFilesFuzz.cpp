// What start-up makes of the files a replacement of USERS.BBS and
// LASTREAD.BBS left behind, with or without its marker USERS.RPL, and of the
// hidden temporaries in the board directory.
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzScratch.h"
#include "replacement/InterruptedReplacement.h"
#include "replacement/TemporaryLeftovers.h"
#include "tui/TextHelpers.h"

namespace orv::fuzz {

namespace {

// A file and the temporary holding its new contents; CheckSettled uses the pairing to tell old
// bytes from new ones.
struct Pair {
  const char* target;
  const char* temporary;
};
constexpr std::array<Pair, 2> kPairs{Pair{"USERS.BBS", "USERS.ORV"}, Pair{"LASTREAD.BBS", "LASTREAD.ORV"}};
// The order gives the bits of the input's first byte: 0x05 has bits 0 and 2 set and creates
// USERS.BBS and USERS.ORV. Reordering changes what stored inputs mean. The names must be upper
// case, because UsableName compares them with an upper-cased name.
constexpr std::array<const char*, 5> kFiles{"USERS.BBS", "LASTREAD.BBS", "USERS.ORV", "LASTREAD.ORV", "USERS.RPL"};

using Files = std::map<std::string, std::vector<std::uint8_t>>;

// Takes a snapshot keyed by file name, so that comparing two of them with == covers both the names
// present and their bytes.
Files Read(const std::filesystem::path& dir) {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] =
        std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// A missing file gives nothing, while an empty file gives an empty vector. Comparing two results
// therefore tells the two apart, and two missing files count as equal.
std::optional<std::vector<std::uint8_t>> In(const Files& files, const char* name) {
  const auto it = files.find(name);
  if (it == files.end()) return std::nullopt;
  return it->second;
}

// A name the target may put in the directory as a leftover candidate.
bool UsableName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.size() > 64) return false;
  // A slash would lead out of the directory or into a subdirectory, and a zero byte would end the
  // name early when it reaches the system.
  if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos) return false;
  for (const char* file : kFiles) {
    // Other spellings such as "users.bbs" are refused too: the five files are made from the
    // presence byte alone.
    if (UpperCase(name) == file) return false;
  }
  return true;
}

// The leftovers' names, written out a second way.
bool LooksLikeLeftover(const std::string& name) {
  // The whole name must match: ".USERS.ORV.a1B2c3" does, the same name with five characters at the
  // end does not. The extension ORV may be in either case, USERS.RPL only in capitals.
  static const std::regex pattern(R"(\.(USERS\.RPL|[!-)+->@-\]_-{}]{1,8}\.[oO][rR][vV])\.[A-Za-z0-9]{6})");
  return std::regex_match(name, pattern);
}

void CheckSettled(const Files& before, const Files& after, const SettledReplacement& settled) {
  const bool marked = In(before, "USERS.RPL").has_value();
  FuzzCheck(settled.marked == marked, "a marker was seen that is not there, or missed");
  // The marker may outlive settling only when files are reported out of step.
  FuzzCheck(!In(after, "USERS.RPL") || !settled.outOfStep.empty(), "the marker is still there");
  if (!settled.outOfStep.empty()) {
    FuzzCheck(after == before, "a pair out of step was touched");
    return;
  }
  const std::set<std::string> completed(settled.completed.begin(), settled.completed.end());
  const std::set<std::string> restored(settled.restored.begin(), settled.restored.end());
  const std::set<std::string> removed(settled.removed.begin(), settled.removed.end());
  for (const Pair& pair : kPairs) {
    const auto target = In(before, pair.target), temporary = In(before, pair.temporary);
    const auto targetAfter = In(after, pair.target), temporaryAfter = In(after, pair.temporary);
    // The new file is the only copy here. It must become the target or, without a marker, stay
    // unchanged under its temporary name.
    if (temporary && !target) {
      FuzzCheck(targetAfter == temporary || (!marked && temporaryAfter == temporary),
                "a new file whose target is missing was lost");
    }
    // With "A" in the target and "BC" in the temporary, only "A" or "BC" may be found afterwards,
    // never a mixture.
    FuzzCheck(targetAfter == target || targetAfter == temporary, "a target holds bytes of neither of its files");
    FuzzCheck(completed.count(pair.target) == 1 || restored.count(pair.target) == 1 || targetAfter == target,
              "a target changed and nobody said so");
    // Without a temporary beforehand there are no new bytes to compare, so only its absence is
    // checked.
    if (completed.count(pair.target) == 1) {
      FuzzCheck(!temporaryAfter && (!temporary || targetAfter == temporary), "a completed target is not its new file");
    }
    if (removed.count(pair.temporary) == 1) {
      FuzzCheck(target && targetAfter == target && !temporaryAfter, "a new file was removed beside a missing target");
    }
    // A temporary may stay in one case only: no marker, both temporaries and USERS.BBS there,
    // LASTREAD.BBS missing.
    if (temporaryAfter) {
      FuzzCheck(!marked && temporaryAfter == temporary && In(before, "USERS.BBS") && In(before, "USERS.ORV") &&
                    In(before, "LASTREAD.ORV") && !In(before, "LASTREAD.BBS"),
                "a new file was left that is not of the pair kept beside a missing LASTREAD.BBS");
    }
  }
  // Both targets must stay as they were, even a missing one. With 0x0D (USERS.BBS, USERS.ORV,
  // LASTREAD.ORV) LASTREAD.BBS must stay missing, so the check for a missing target above demands
  // that LASTREAD.ORV is kept.
  if (!marked && In(before, "USERS.BBS") && In(before, "USERS.ORV")) {
    FuzzCheck(In(after, "USERS.BBS") == In(before, "USERS.BBS") && In(after, "LASTREAD.BBS") == In(before, "LASTREAD.BBS"),
              "the files of a pass that never reached its replacement were put in place");
  }
}

}  // namespace

// The input: a byte whose bits say which of USERS.BBS, LASTREAD.BBS,
// USERS.ORV, LASTREAD.ORV and USERS.RPL are there; for each one there, a
// length byte and its bytes; then lines naming other files of the directory.
void FuzzStartUpFiles(FuzzBytes data) {
  FuzzInput in(data);
  const std::filesystem::path dir = ScratchDirectory() / "board";
  // Files of the input before would otherwise count as part of this one.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directory(dir);
  const std::uint8_t present = in.Byte();
  for (std::size_t i = 0; i < kFiles.size(); ++i) {
    if ((present >> i & 1) == 0) continue;
    // The length is one byte, so a file gets at most 255 bytes; length 0 makes an empty file,
    // which is not the same as a missing one.
    const FuzzBytes bytes = in.Bytes(in.Byte());
    // The stream is a temporary object and closes at the end of the statement, so the bytes are
    // written out before Read looks at them.
    std::ofstream(dir / kFiles[i], std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                           static_cast<std::streamsize>(bytes.size()));
  }
  while (!in.AtEnd()) {
    const std::string name = in.Until('\n');
    if (UsableName(name)) std::ofstream(dir / name) << "x";
  }
  // Read from the disk rather than built from the input, so a name that could not be created is
  // not expected later.
  const Files before = Read(dir);

  const SettledReplacement settled = SettleInterruptedReplacementOrRuntimeError(dir);
  const std::vector<std::string> leftovers = RemoveTemporaryLeftovers(dir);
  const Files after = Read(dir);
  CheckSettled(before, after, settled);
  std::set<std::string> gone;
  for (const auto& [name, bytes] : before) {
    // CheckSettled has judged these five already.
    if (std::find(kFiles.begin(), kFiles.end(), name) != kFiles.end()) continue;
    if (!In(after, name.c_str())) gone.insert(name);
    // Three answers must agree for each other file: it is gone, the pattern matches, and
    // IsTemporaryLeftover says so. A file wrongly kept fails just as one wrongly removed.
    FuzzCheck(!In(after, name.c_str()) == LooksLikeLeftover(name) && LooksLikeLeftover(name) == IsTemporaryLeftover(name),
              "a file was removed that is no leftover, or a leftover stays");
  }
  FuzzCheck(gone == std::set<std::string>(leftovers.begin(), leftovers.end()),
            "the leftovers said to be removed are not the files gone");

  const SettledReplacement again = SettleInterruptedReplacementOrRuntimeError(dir);
  FuzzCheck(!again.marked && again.completed.empty() && again.removed.empty() && Read(dir) == after,
            "settling twice changed the files again");
}

}  // namespace orv::fuzz
