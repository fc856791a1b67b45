/*
 * Checks the splitter against the launcher's rules: parameterised texts are compared with their
 * expected argument texts, then the wildcard flag and each argument's source span are checked.
 */
#include "check/java/java_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindoka {
namespace {

using Strings = std::vector<std::string>;

// Keeps only the texts and drops the wildcard flag and the spans.
Strings Texts(const std::string& parameters) {
  Strings texts;
  for (const JavaArgument& a : SplitJavaArguments(parameters)) texts.push_back(a.text);
  return texts;
}

struct SplitCase {
  const char* parameters;
  Strings arguments;
};

class JavaSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(JavaSplitTest, SplitsAsTheJavaLauncher) {
  EXPECT_EQ(Texts(GetParam().parameters), GetParam().arguments) << GetParam().parameters;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JavaSplitTest,
    ::testing::Values(
        SplitCase{R"("a b c" d e)", {"a b c", "d", "e"}},
        SplitCase{R"(ab\"cd)", {"ab\"cd"}},
        SplitCase{R"("a b c d\\")", {"a b c d\\"}},
        SplitCase{R"(""a b c"")", {"a", "b", "c"}},
        SplitCase{R"("""a b c""")", {"\"a b c\""}},
        SplitCase{R"(""C:\TEST A\\"")", {"C:\\TEST", "A\\"}},
        // Where it parts from the C runtime: an escaped quote, then a quote,
        // gives two quotes and opens a quoted part.
        SplitCase{R"(a\""b c" d)", {"a\"\"b c", "d"}},
        SplitCase{R"(a\\\"b c\d\\)", {"a\\\"b", "c\\d\\\\"}},
        SplitCase{"\t a  \t b ", {"a", "b"}},
        SplitCase{R"("" x)", {"", "x"}},
        SplitCase{R"(-classpath "a b.jar;c.jar" Main)", {"-classpath", "a b.jar;c.jar", "Main"}},
        SplitCase{"", {}}));

TEST(JavaArguments, MarksWildcardsOutsideQuotes) {
  std::vector<JavaArgument> arguments = SplitJavaArguments(R"(r*.txt "q*" a?b plain)");
  ASSERT_EQ(arguments.size(), 4u);
  EXPECT_TRUE(arguments[0].wildcard);
  EXPECT_FALSE(arguments[1].wildcard);
  EXPECT_TRUE(arguments[2].wildcard);
  EXPECT_FALSE(arguments[3].wildcard);
}

TEST(JavaArguments, KnowsWhereEachCameFrom) {
  std::string text = R"(-classpath "a;b"  Main "x y")";
  std::vector<JavaArgument> arguments = SplitJavaArguments(text);
  ASSERT_EQ(arguments.size(), 4u);
  Strings spans;
  // Spans keep the quotes and end before the two blanks after the quoted part.
  for (const JavaArgument& a : arguments) spans.push_back(text.substr(a.begin, a.end - a.begin));
  EXPECT_EQ(spans, (Strings{"-classpath", "\"a;b\"", "Main", "\"x y\""}));
}

}  // namespace
}  // namespace brindoka
