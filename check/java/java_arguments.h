// How the Java launcher on Windows (java.exe, javaw.exe) splits its command
// line into arguments. It has a parser of its own, which agrees with the
// Microsoft C runtime's rules but for a run of quotes:
//   - blanks and tabs outside a quoted part separate arguments;
//   - a double quote opens or closes a quoted part and is dropped;
//   - a double quote that directly follows another, while no quoted part is
//     open by the count of quotes so far, is kept as a literal quote and
//     opens a quoted part: so `""a b""` gives a, b; `"""a"""` gives "a";
//     and outside quotes `\""` gives two literal quotes and opens a part
//     (the C runtime gives one);
//   - 2n backslashes before a double quote give n backslashes (the quote
//     then acts as above); 2n+1 give n backslashes and a literal quote;
//     backslashes anywhere else are literal;
//   - a `*` or `?` outside quotes marks the argument as a wildcard, which the
//     Java launcher expands against the files of the current folder when it
//     stands among the application's arguments.
// Bytes are taken one at a time (the settings are in a single-byte ANSI code
// page).
#ifndef BRINDOKA_CHECK_JAVA_JAVA_ARGUMENTS_H
#define BRINDOKA_CHECK_JAVA_JAVA_ARGUMENTS_H

#include <cstddef>
#include <string>
#include <vector>

namespace brindoka {

struct JavaArgument {
  std::string text;
  bool wildcard = false;  // a * or ? stood outside quotes
  std::size_t begin = 0;  // where it came from in the parameter text
  std::size_t end = 0;    // (end: one past its last character)
};

std::vector<JavaArgument> SplitJavaArguments(const std::string& parameters);

}  // namespace brindoka

#endif
