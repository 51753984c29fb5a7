/*
 * Turns a program's argument list into options and operands, one item per call, and settles the
 * exit code when the program ends at its command line. AnswerOrRead tries the lone question first,
 * then runs the caller's callback, where an ArgumentReader can be looped over with Done and Next;
 * a UsageError thrown there becomes the message and the code. The reader's position moves only
 * forward, a value being consumed together with its option.
 */
#include "platform/CommandLineOptions.h"

#include "platform/AnswerOutput.h"

namespace orv {

namespace {

bool IsQuestion(std::string_view text) { return text == "--help" || text == "-h" || text == "--version"; }

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

void ArgumentReader::SkipOptionsEnd() {
  // In "a -- -- b" the first "--" is dropped and the second is an operand, since optionsEnded_ is
  // set by then.
  if (optionsEnded_ || next_ >= arguments_.size() || arguments_[next_] != "--") return;
  optionsEnded_ = true;
  ++next_;
}

bool ArgumentReader::Done() {
  SkipOptionsEnd();
  return next_ >= arguments_.size();
}

ArgumentItem ArgumentReader::Next(std::span<const OptionName> options) {
  // Done comes first because it steps over a "--", which would otherwise reach Long as an option
  // with an empty name.
  if (Done()) throw UsageError("an argument is missing");
  const std::string& text = arguments_[next_++];
  if (optionsEnded_ || text == "-" || !text.starts_with('-')) return {.option = nullptr, .value = text};
  if (IsQuestion(text)) throw UsageError(text + " stands alone");
  return text.starts_with("--") ? Long(std::string_view(text).substr(2), options)
                                : Short(std::string_view(text).substr(1), options);
}

ArgumentItem ArgumentReader::Long(std::string_view text, std::span<const OptionName> options) {
  const std::size_t equals = text.find('=');
  // Without '=' the length is npos and the name is the whole text; "out=a=b" splits at the first
  // '=' into "out" and "a=b".
  const std::string_view name = text.substr(0, equals);
  for (const OptionName& option : options) {
    if (option.name != name) continue;
    if (equals == std::string_view::npos) {
      return {.option = &option, .value = option.takesValue ? TakeValue(option) : ""};
    }
    if (!option.takesValue) throw UsageError("option --" + std::string(name) + " takes no value");
    return {.option = &option, .value = std::string(text.substr(equals + 1))};
  }
  throw UsageError("unknown option " + Quoted("--" + std::string(name)));
}

ArgumentItem ArgumentReader::Short(std::string_view text, std::span<const OptionName> options) {
  for (const OptionName& option : options) {
    // The whole text must be the one letter, so "-xv" is neither two options nor x with the value
    // v, but unknown.
    if (option.letter == 0 || text != std::string_view(&option.letter, 1)) continue;
    return {.option = &option, .value = option.takesValue ? TakeValue(option) : ""};
  }
  throw UsageError("unknown option " + Quoted("-" + std::string(text)));
}

// The next argument is the value whatever it is, "--" too (as getopt takes
// it): a "--" there does not end the options.
std::string ArgumentReader::TakeValue(const OptionName& option) {
  if (next_ >= arguments_.size()) throw UsageError("option --" + std::string(option.name) + " needs a value");
  return arguments_[next_++];
}

std::optional<int> AnswerQuestion(const std::vector<std::string>& arguments, const ProgramAnswers& answers,
                                  std::ostream& out, std::ostream& err) {
  if (arguments.size() != 1 || !IsQuestion(arguments[0])) return std::nullopt;
  // Both branches give a temporary string, which the reference keeps alive until the return.
  const std::string& text = arguments[0] == "--version" ? answers.version + '\n' : answers.usage;
  return WriteAnswer(out, text, err, answers.program);
}

int ReportUsageError(std::ostream& err, std::string_view program, std::string_view what, int code) {
  err << program << ": " << what << "\nTry '" << program << " --help'.\n";
  return code;
}

std::optional<int> AnswerOrRead(const std::vector<std::string>& arguments, const ProgramAnswers& answers,
                                const std::function<void()>& read, std::ostream& out, std::ostream& err) {
  if (const std::optional<int> answered = AnswerQuestion(arguments, answers, out, err)) return answered;
  try {
    read();
  } catch (const UsageError& e) {
    return ReportUsageError(err, answers.program, e.what(), answers.usageErrorCode);
  }
  return std::nullopt;
}

}  // namespace orv
