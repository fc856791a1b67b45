/*
 * Checks DescribeRuntimeOption against a table of arguments with their expected flags and meaning,
 * and MainClassIndex on short argument lists that start with a class path.
 */
#include "check/java/runtime_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindoka {
namespace {

TEST(RuntimeOptions, WhatEachIsBeforeTheMainClass) {
  struct Case {
    const char* argument;
    bool known, takesValue;
    const char* says;
  };
  // says need only be a substring of the meaning, so "module system" is enough, and an empty says
  // matches any meaning.
  const Case cases[] = {
      {"-Xmx512m", true, false, "the most memory the Java heap may take: 512m"},
      {"-Dapp.home=C:\\App", true, false, "sets the system property app.home to \"C:\\App\""},
      {"-Dflag", true, false, "sets the system property flag to \"\""},
      {"-ea:com.example...", true, false, "turns assertions on"},
      {"-verbose:class", true, false, "prints what the runtime does"},
      {"-XX:+UseG1GC", true, false, "a setting of the HotSpot VM"},
      {"--add-opens", true, true, "module system"},
      {"--add-opens=java.base/java.lang=ALL-UNNAMED", true, false, "module system"},
      {"com.example.Main", false, false, ""},
      {"-cp", false, false, ""},   // changes the class path: not followed here
      {"-jar", false, false, ""},  // starts a jar instead of a class
      {"-X", false, false, ""},
      {"-Xbogus", false, false, ""},  // the runtime stops: "Unrecognized option"
      {"-", false, false, ""},
  };
  for (const Case& c : cases) {
    RuntimeOption option = DescribeRuntimeOption(c.argument);
    EXPECT_EQ(option.known, c.known) << c.argument;
    EXPECT_EQ(option.takesValue, c.takesValue) << c.argument;
    EXPECT_NE(option.meaning.find(c.says), std::string::npos) << c.argument << ": " << option.meaning;
  }
}

// Sets only each argument's text, the one field MainClassIndex reads.
std::vector<JavaArgument> Arguments(const std::vector<std::string>& texts) {
  std::vector<JavaArgument> arguments;
  for (const std::string& text : texts) arguments.push_back({text});
  return arguments;
}

TEST(RuntimeOptions, TheMainClassIsTheFirstWordThatIsNoOption) {
  // Each call starts at 2, past "-classpath" and its value; here "Main" at 2 is found at once.
  EXPECT_EQ(MainClassIndex(Arguments({"-classpath", "a.jar", "Main", "r"}), 2), 2u);
  EXPECT_EQ(MainClassIndex(Arguments({"-classpath", "a.jar", "-Xmx1g", "-Da=b", "Main"}), 2), 4u);
  // --add-modules takes "x" as its value, so the main class is at 4, not 3.
  EXPECT_EQ(MainClassIndex(Arguments({"-classpath", "a.jar", "--add-modules", "x", "Main"}), 2), 4u);
  // No main class follows the options, so the result is arguments.size(), 3.
  EXPECT_EQ(MainClassIndex(Arguments({"-classpath", "a.jar", "-Xmx1g"}), 2), 3u);  // none
  // The unknown "-bogus" stops the walk at 2.
  EXPECT_EQ(MainClassIndex(Arguments({"-classpath", "a.jar", "-bogus", "Main"}), 2), 2u);
}

}  // namespace
}  // namespace brindoka
