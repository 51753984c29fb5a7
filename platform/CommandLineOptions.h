#pragma once
// The one command-line convention of every program of the package: options
// stand before, between or after the operands; an option that takes a value
// is given as "--name=value" or "--name value" (its short form "-x value");
// "--" ends the options, so that what follows is an operand even when it
// begins with '-'. --help (-h) and --version answer only when they stand
// alone. A usage error is one line naming the fault, then a pointer to
// --help.
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

struct OptionName {
  std::string_view name;  // the long form, without "--"
  char letter = 0;        // the short form, 0 when there is none
  bool takesValue = false;
};

// What is wrong with the command line, in a few words.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One option read, with its value, or an operand.
struct ArgumentItem {
  const OptionName* option = nullptr;  // nullptr: an operand
  std::string value;                  // the option's value, or the operand
  bool Is(std::string_view name) const { return option != nullptr && option->name == name; }
};

class ArgumentReader {
 public:
  explicit ArgumentReader(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}
  // Whether every argument is read ("--" read as it is reached).
  bool Done();
  // The next argument: one of `options` or an operand. Throws UsageError
  // for an option not among them, a missing value or a value given to an
  // option that takes none.
  ArgumentItem Next(std::span<const OptionName> options);

 private:
  ArgumentItem Long(std::string_view text, std::span<const OptionName> options);
  ArgumentItem Short(std::string_view text, std::span<const OptionName> options);
  std::string TakeValue(const OptionName& option);
  // Reads the "--" that ends the options, when it is next.
  void SkipOptionsEnd();
  std::vector<std::string> arguments_;
  std::size_t next_ = 0;
  bool optionsEnded_ = false;
};

// What --help and --version answer with, and the exit code of a usage error.
struct ProgramAnswers {
  std::string_view program;  // the program's name, as its messages begin
  std::string usage;
  std::string version;  // one line, without its line end
  int usageErrorCode = 2;
};

// The answer to --help, -h or --version standing alone, written to `out`:
// its exit code (0, or 1 when the answer cannot be written). Nothing when
// the arguments are anything else.
std::optional<int> AnswerQuestion(const std::vector<std::string>& arguments, const ProgramAnswers& answers,
                                  std::ostream& out, std::ostream& err);

// "PROGRAM: what" and "Try 'PROGRAM --help'." on `err`; returns `code`.
int ReportUsageError(std::ostream& err, std::string_view program, std::string_view what, int code);

// A program's arguments: --help or --version answered, or else `read` run
// over them, its UsageError reported. The exit code when the program ends
// here; nothing when it goes on with what `read` took.
std::optional<int> AnswerOrRead(const std::vector<std::string>& arguments, const ProgramAnswers& answers,
                                const std::function<void()>& read, std::ostream& out, std::ostream& err);

}  // namespace orv
