/*
 * Splits a parameter text into Java launcher arguments by starting a fresh JavaArgumentReader at
 * each argument's first non-blank byte. The reader consumes its argument and the blanks after it,
 * then stops on the first byte of the next argument and leaves its position there for the splitter
 * to resume from. Quote count, pending backslashes and previous byte start from zero in each
 * reader, so no state crosses between arguments.
 */
#include "check/java/java_arguments.h"

namespace brindoka {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads one argument from `at`; the state is what the Java launcher keeps
// while it reads: the quotes seen (odd: a quoted part is open), the run of
// backslashes just read, and whether a separator has been passed.
class JavaArgumentReader {
 public:
  JavaArgumentReader(const std::string& text, std::size_t at) : text_(text), at_(at) {}

  JavaArgument Read() {
    JavaArgument argument;
    argument.begin = at_;
    // A handler returns true on a byte that starts the next argument once a separator has passed;
    // that byte is not consumed, so the next reader begins on it.
    for (bool done = false; !done && at_ < text_.size(); ) {
      char c = text_[at_];
      switch (c) {
        case '"': done = Quote(&argument); break;
        case '\\': done = Backslash(); break;
        case ' ':
        case '\t': Blank(&argument, c); break;
        case '*':
        case '?': done = Wildcard(&argument, c); break;
        default: done = Other(&argument, c); break;
      }
      if (!done) {
        previous_ = c;
        ++at_;
      }
    }
    // Backslashes wait in slashes_ until the next byte decides how many survive. When the text
    // ends on them, as in c\d\\, all of them are literal and are written here.
    if (previous_ == '\\') argument.text.append(slashes_, '\\');
    argument.end = EndOfText(argument.begin);
    return argument;
  }

  std::size_t Position() const { return at_; }

 private:
  bool Quote(JavaArgument* argument) {
    if (separated_) return true;
    // Traced on a\""b c" d: the first quote follows one backslash, which is odd, so it is a
    // literal quote. The second follows a quote with no part open, so it is kept too and opens a
    // part. The result is a""b c, then d.
    if (previous_ == '\\') {
      argument->text.append(slashes_ / 2, '\\');
      if (slashes_ % 2 == 1) {
        argument->text += '"';
      } else {
        ++quotes_;
      }
    } else if (previous_ == '"' && quotes_ % 2 == 0) {
      ++quotes_;
      argument->text += '"';
    } else if (quotes_ == 0) {
      ++quotes_;
    } else {
      --quotes_;
    }
    slashes_ = 0;
    return false;
  }

  bool Backslash() {
    ++slashes_;
    if (separated_) return true;
    return false;
  }

  void Blank(JavaArgument* argument, char c) {
    if (previous_ == '\\') argument->text.append(slashes_, '\\');
    if (quotes_ % 2 == 1) {
      argument->text += c;
    } else {
      separated_ = true;
    }
    slashes_ = 0;
  }

  bool Wildcard(JavaArgument* argument, char c) {
    if (separated_) return true;
    // A * or ? inside an open quoted part is kept as text without marking the argument.
    if (quotes_ % 2 == 0) argument->wildcard = true;
    if (previous_ == '\\') argument->text.append(slashes_, '\\');
    argument->text += c;
    return false;
  }

  bool Other(JavaArgument* argument, char c) {
    if (previous_ == '\\') {
      argument->text.append(slashes_, '\\');
    } else if (separated_) {
      return true;
    }
    argument->text += c;
    slashes_ = 0;
    return false;
  }

  // The argument's source ends before the blanks that separated it.
  std::size_t EndOfText(std::size_t begin) const {
    std::size_t end = at_;
    while (end > begin && IsBlank(text_[end - 1]) && quotes_ % 2 == 0) --end;
    return end;
  }

  const std::string& text_;
  std::size_t at_;
  int quotes_ = 0;
  std::size_t slashes_ = 0;
  char previous_ = '\0';
  bool separated_ = false;
};

}  // namespace

std::vector<JavaArgument> SplitJavaArguments(const std::string& parameters) {
  std::vector<JavaArgument> arguments;
  std::size_t at = 0;
  for (;;) {
    while (at < parameters.size() && IsBlank(parameters[at])) ++at;
    if (at >= parameters.size()) return arguments;
    JavaArgumentReader reader(parameters, at);
    arguments.push_back(reader.Read());
    at = reader.Position();
  }
}

}  // namespace brindoka
