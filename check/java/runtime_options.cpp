/*
 * Classifies one launcher argument as an option every Java runtime takes before the main class,
 * with whether it swallows the next argument and a plain description, and uses that to find where
 * the main class stands. Matching runs in a fixed order: -D properties, assertion and verbose
 * flags, -server and -client, exact -X words, the prefixed options, then module options; the first
 * hit decides and anything unmatched is unknown. MainClassIndex walks the arguments with
 * DescribeRuntimeOption, stepping one or two at a time. ChangesTheStart separately spots options
 * that change what is launched.
 */
#include "check/java/runtime_options.h"

#include <cstring>

namespace brindoka {
namespace {

bool StartsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// An option that stands alone or takes a ':' (-ea, -ea:com.example...).
bool IsFlag(const std::string& argument, const char* option) {
  std::size_t length = std::strlen(option);
  // The character after the option must end it or be ':', so "-ea:com.example..." matches -ea but
  // "-eax" does not.
  return StartsWith(argument, option) && (argument.size() == length || argument[length] == ':');
}

// Prefixed options and what they do; the rest of the argument is their value.
struct Prefixed {
  const char* prefix;
  const char* meaning;
};
constexpr Prefixed kPrefixed[] = {
    {"-Xmx", "the most memory the Java heap may take: "},
    {"-Xms", "the Java heap's size at the start: "},
    {"-Xss", "each thread's stack size: "},
    {"-Xmn", "the Java heap's young generation size: "},
    {"-XX:", "a setting of the HotSpot VM (one it does not know stops it): "},
    {"-Xlog:", "the runtime's log: "},
    {"-Xshare:", "class data sharing: "},
    {"-Xverify:", "how classes are verified: "},
    {"-Xbootclasspath/a:", "adds to the boot class path: "},
    {"-javaagent:", "loads the Java agent "},
    {"-agentlib:", "loads the native agent "},
    {"-agentpath:", "loads the native agent "},
    {"-splash:", "shows the splash picture "},
};

// Module options: their value follows, or is joined with '='.
constexpr const char* kModuleOptions[] = {
    "--add-opens", "--add-exports", "--add-modules", "--add-reads", "--patch-module",
    "--limit-modules", "--upgrade-module-path", "--enable-native-access",
};

}  // namespace

RuntimeOption DescribeRuntimeOption(const std::string& argument) {
  RuntimeOption option;
  // A lone "-" or a word not starting with '-' is no option and stays known false.
  if (argument.size() < 2 || argument[0] != '-') return option;
  // Only the -D branch keeps this object; every other branch returns a fresh one.
  option.known = true;
  if (StartsWith(argument, "-D")) {
    std::size_t equals = argument.find('=');
    // Without '=' find gives npos, so the name runs to the end and the value is empty: "-Dflag"
    // sets flag to "".
    option.meaning = "sets the system property " + argument.substr(2, equals - 2) + " to \"" +
                     (equals == std::string::npos ? "" : argument.substr(equals + 1)) + "\"";
    return option;
  }
  for (const char* flag : {"-ea", "-enableassertions", "-esa", "-enablesystemassertions"}) {
    if (IsFlag(argument, flag)) return {true, false, "turns assertions on"};
  }
  for (const char* flag : {"-da", "-disableassertions", "-dsa", "-disablesystemassertions"}) {
    if (IsFlag(argument, flag)) return {true, false, "turns assertions off"};
  }
  if (IsFlag(argument, "-verbose")) return {true, false, "prints what the runtime does"};
  if (argument == "-server" || argument == "-client") {
    return {true, false, "chooses the VM (current runtimes have one and ignore it)"};
  }
  // The -X options every current runtime knows; any other stops it
  // ("Unrecognized option").
  for (const char* flag : {"-Xint", "-Xmixed", "-Xcomp", "-Xbatch", "-Xrs", "-Xnoclassgc",
                           "-Xdiag", "-Xcheck:jni", "-Xdebug"}) {
    // Exact matches only: "-Xbogus" or a bare "-X" falls through to unknown.
    if (argument == flag) return {true, false, "a runtime setting: " + argument.substr(2)};
  }
  for (const Prefixed& p : kPrefixed) {
    // The prefix must be followed by a value: "-Xmx512m" gives "...: 512m", a bare "-Xmx" is
    // unknown.
    if (StartsWith(argument, p.prefix) && argument.size() > std::strlen(p.prefix)) {
      return {true, false, p.meaning + argument.substr(std::strlen(p.prefix))};
    }
  }
  for (const char* module : kModuleOptions) {
    // A bare module option takes the next argument as its value; the '=' form carries the value
    // inside.
    if (argument == module) return {true, true, "a setting of the module system"};
    if (StartsWith(argument, module) && argument[std::strlen(module)] == '=') {
      return {true, false, "a setting of the module system"};
    }
  }
  return {};
}

// True for an exact match in the list, for the joined '=' forms of four of them, and for any
// argument starting with "@".
bool ChangesTheStart(const std::string& argument) {
  for (const char* option : {"-cp", "-classpath", "--class-path", "-jar", "-m", "--module",
                             "-p", "--module-path", "--source", "-version", "--version",
                             "-showversion", "--show-version", "-help", "--help", "-h", "-?",
                             "-X", "--help-extra", "--dry-run", "--list-modules", "-d",
                             "--describe-module", "--validate-modules", "--disable-@files"}) {
    if (argument == option) return true;
  }
  return StartsWith(argument, "--class-path=") || StartsWith(argument, "--module=") ||
         StartsWith(argument, "--module-path=") || StartsWith(argument, "--source=") ||
         StartsWith(argument, "@");
}

std::size_t MainClassIndex(const std::vector<JavaArgument>& arguments, std::size_t from) {
  std::size_t at = from;
  while (at < arguments.size()) {
    RuntimeOption option = DescribeRuntimeOption(arguments[at].text);
    if (!option.known) break;
    // A value-taking option skips its value as well, whatever that value looks like.
    at += option.takesValue ? 2 : 1;
  }
  // When a value-taking option stands last, at passes the end by one; the result is clamped to
  // arguments.size().
  return at < arguments.size() ? at : arguments.size();
}

}  // namespace brindoka
