// The options the Java launcher takes before the main class, as it reads
// them: every argument that starts with '-' up to the first that does not
// is an option for the launcher or the Java VM (some take the next argument
// as their value), and the first other argument is the main class. So
// "mainclass=-Xmx512m com.example.Main" starts com.example.Main with a heap
// of at most 512 MB; after the main class the same word goes to the
// application.
#ifndef BRINDOKA_CHECK_JAVA_RUNTIME_OPTIONS_H
#define BRINDOKA_CHECK_JAVA_RUNTIME_OPTIONS_H

#include <cstddef>
#include <string>
#include <vector>

#include "check/java/java_arguments.h"

namespace brindoka {

struct RuntimeOption {
  bool known = false;       // an option every Java runtime takes
  bool takesValue = false;  // the next argument is its value
  std::string meaning;      // what it does, in an administrator's words
};

// What an argument is as an option before the main class; not known for
// anything else (a class name, an option only some runtimes take, -cp and
// -jar, which change what is started and are not followed here).
RuntimeOption DescribeRuntimeOption(const std::string& argument);

// An option of the Java launcher that changes what it starts or does
// instead (-cp, -jar, --module, -version...): the check does not follow
// those. Any other word that starts with '-' before the main class and is
// no known option stops the runtime ("Unrecognized option").
bool ChangesTheStart(const std::string& argument);

// Where the main class stands among the arguments, the options before it
// (from `from` on) skipped as the Java launcher skips them; the index of
// the first argument that is no known option (arguments.size() when none).
std::size_t MainClassIndex(const std::vector<JavaArgument>& arguments, std::size_t from);

}  // namespace brindoka

#endif
