/*
 * The pass and its dry run both end in PassOutcome, which writes the collected notices to err and
 * picks 0 or kExitRefused. The pass leaves the decision to RunRestorePass; the dry run asks the
 * same questions itself, first whether the generation is usable, then whether the board changed
 * since the last pass.
 */
#include "maint/MaintRestore.h"

#include "maint/MaintPasses.h"
#include "maintenance/RestorePass.h"
#include "platform/Cp437.h"
#include "platform/DosName.h"

namespace orv {

namespace {

// The notices' lines for stderr: the users' names as UTF-8.
std::vector<std::string> ForStderr(std::vector<std::string> lines) {
  for (std::string& line : lines) line = Cp437GlyphsToUtf8(line);
  return lines;
}

class MaintRestoreView final : public PairPassView {
 public:
  void Notice(const std::vector<std::string>& lines) override { notices.push_back(ForStderr(lines)); }
  PassNotices notices;
};

std::string RestoreName(const MaintCommand& c) { return "restore (generation " + std::to_string(c.generation) + ")"; }

// The choice a refusal leaves the sysop, as a command line.
std::string ForceLine(const MaintCommand& c) {
  // Generation 1 needs no option, so its line ends in "restore --force"; generation 2 gives
  // "restore --generation 2 --force".
  return "To put generation " + std::to_string(c.generation) + " back anyway, losing those changes, run: orv-maint restore" +
         (c.generation == 1 ? "" : " --generation " + std::to_string(c.generation)) + " --force";
}

}  // namespace

int RestorePass(MaintPassContext& c) {
  MaintRestoreView view;
  const RestoreOutcome outcome =
      RunRestorePass(c.s, view, RestoreChoice{.generation = c.command.generation, .force = c.command.force});
  // Only a refusal over later changes offers --force, as the last notice; a refusal for another
  // reason gets no such line.
  if (!outcome.done && outcome.changedSince.changed) view.notices.push_back({ForceLine(c.command)});
  if (outcome.done) c.Summary(RestoreName(c.command) + ": " + std::to_string(outcome.records) + " records put back");
  return PassOutcome(outcome.done, view.notices, c.err);
}

// Empty when no generation is kept; otherwise each line brings its own newline.
std::string KeptGenerationLines(const std::filesystem::path& board) {
  std::string text;
  for (const PassGeneration& generation : FindGenerations(board)) {
    text += "kept: generation " + std::to_string(generation.number) + ":";
    for (const std::string& file : generation.files) text += " " + file;
    text += generation.Complete() ? ", the pair before " + PassUndoneText(generation)
                                  : " (incomplete: restore refuses it)";
    text += '\n';
  }
  return text;
}

int DryRunRestore(MaintPassContext& c) {
  const int number = c.command.generation;
  // Has to come first: *generation is used below without another test.
  if (const std::vector<std::string> unusable = GenerationUnusableLines(c.s, number); !unusable.empty()) {
    return PassOutcome(false, {unusable}, c.err);
  }
  const std::optional<PassGeneration> generation = FindGeneration(GenerationDirectory(c.s), number);
  std::error_code ec;
  // With the error_code overload a size that cannot be read does not throw; the count is then
  // given as 0.
  const auto bytes = std::filesystem::file_size(
      FindDosName(GenerationDirectory(c.s), GenerationName(kUsersFile.target, number)), ec);
  c.out << RestoreName(c.command) << " would put back " << (ec ? 0 : bytes / UserRecord::kSize)
        << " records, the pair before " << PassUndoneText(*generation) << '\n';
  const std::optional<ChangedSinceLastPass> changed = BoardChangedSinceLastPass(c.s);
  if (!changed || !changed->changed) return 0;
  // The pass named is generation 1's, whichever generation was asked for, since the changes are
  // counted from the last pass.
  std::vector<std::string> lines =
      ForStderr(ChangedSinceLines(FindGeneration(GenerationDirectory(c.s), 1)->record->pass, *changed));
  // With --force the changes are still listed, but the exit code is 0 instead of 75.
  if (c.command.force) return PassOutcome(true, {lines}, c.err);
  lines.emplace_back("The restore would be refused.");
  return PassOutcome(false, {lines, {ForceLine(c.command)}}, c.err);
}

}  // namespace orv
