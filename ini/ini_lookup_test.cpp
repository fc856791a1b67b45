/*
 * Runs tests of the lookup rules documented in ini_document.h, each reading its content from a
 * file written to a scratch directory through Read. A table of cases runs GetString in section
 * "Config" and compares the result with an expected string, or with kMissing when the default
 * should come back. Separate tests cover the longest key and value a 254-character piece can
 * carry, whole-name comparison, GetString's single value buffer against the caller's default
 * pointer, none arguments, a failed read, the fields FindEntry fills and that lookups allocate
 * nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "ini/ini_document.h"
#include "tests/support/allocation_faults.h"
#include "tests/support/scratch_files.h"

namespace brindoka {
namespace {

using testing::ScratchDirectory;

// A document read from the given file content.
class Document {
 public:
  // EXPECT rather than ASSERT, since a constructor cannot return early. dir_ is declared first, so
  // it is destroyed after the document.
  explicit Document(const std::string& bytes) {
    EXPECT_EQ(document.Read(dir_.Write("a.ini", bytes).c_str()), 1);
  }
  ScratchDirectory dir_;
  IniDocument document;
};

// EXPECT_STREQ compares contents, so a case that expects kMissing passes on any result that reads
// "<default>".
constexpr const char* kMissing = "<default>";

struct LookupCase {
  const char* name;
  std::string file;
  const char* key;
  const char* expected;  // kMissing when the default comes back
};

class LookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LookupTest, FindsExactlyWhatTheRulesSay) {
  const LookupCase& c = GetParam();
  Document file(c.file);
  const char* result = file.document.GetString("Config", c.key, kMissing);
  EXPECT_STREQ(result, c.expected);
}

const std::string kLongValue(200, 'v');
const std::string kLongKey(200, 'k');

// Each instance is named by its case name through the lambda. "x=[y]" holds both brackets, so it
// is a header and ends [Config]. In ZZ against zz and Zz, the first upper-cased match wins. "`"
// and "{" lie just outside a-z and must not fold. "\xE9" and "\xC9" differ by 0x20 like an ASCII
// case pair but are compared as they are.
INSTANTIATE_TEST_SUITE_P(
    Files, LookupTest,
    ::testing::Values(
        LookupCase{"CaseIgnored", "[config]\nCLIENT=a.jar\n", "client", "a.jar"},
        LookupCase{"BlanksInsideBrackets", "[ Config ]\nclient=a.jar\n", "client", kMissing},
        LookupCase{"CommentOnHeader", "[Config] ; main\nclient=a.jar\n", "client", kMissing},
        LookupCase{"BlankAfterHeader", "[Config] \nclient=a.jar\n", "client", kMissing},
        LookupCase{"BlankBeforeEquals", "[Config]\nclient = a.jar\n", "client", kMissing},
        LookupCase{"BlankAfterEqualsKept", "[Config]\nclient= a.jar\n", "client", " a.jar"},
        LookupCase{"SemicolonEndsValue", "[Config]\nclient=a;b\n", "client", "a"},
        LookupCase{"BlankBeforeCommentKept", "[Config]\nclient=a.jar ; note\n", "client", "a.jar "},
        LookupCase{"EmptyValue", "[Config]\nclient=\n", "client", ""},
        LookupCase{"FirstEqualsSplits", "[Config]\nmainclass=a=b\n", "mainclass", "a=b"},
        LookupCase{"BracketEntryEndsSection", "[Config]\nx=[y]\nclient=a.jar\n", "client", kMissing},
        LookupCase{"EntryBeforeAnyHeader", "client=a.jar\n[Config]\n", "client", kMissing},
        LookupCase{"OnlyFirstHeaderCounts", "[Config]\nx=1\n[Other]\n[Config]\nclient=a.jar\n", "client", kMissing},
        LookupCase{"FirstEntryWins", "[Config]\nclient=a.jar\nclient=b.jar\n", "client", "a.jar"},
        LookupCase{"HeaderIsLastLine", "client=a.jar\n[Config]", "client", kMissing},
        LookupCase{"ByteOrderMark", "\xEF\xBB\xBF[Config]\nclient=a.jar\n", "client", kMissing},
        // Upper-casing covers a to z, both ends included, and nothing beside.
        LookupCase{"UpperCasingAtA", "[cONFIG]\nA=first\n", "a", "first"},
        LookupCase{"UpperCasingAtZ", "[Config]\nZ=last\n", "z", "last"},
        LookupCase{"UpperCasingOfZInKeyAndFile", "[Config]\nzz=1\nZz=2\n", "ZZ", "1"},
        LookupCase{"GraveIsNotAt", "[Config]\n`=grave\n@=at\n", "@", "at"},
        LookupCase{"BraceIsNotBracket", "[Config]\n{=brace\nk=v\n", "{", "brace"},
        LookupCase{"HighBytesNotFolded", "[Config]\n\xE9=up\n\xC9=low\n", "\xC9", "low"},
        LookupCase{"OtherLinesSkipped", "[Config]\n\n; note\njunk\nclient=a.jar\n", "client", "a.jar"},
        LookupCase{"NextHeaderEndsSection", "[Config]\n[Other]\nclient=a.jar\n", "client", kMissing},
        LookupCase{"KeyPrefixIsNotKey", "[Config]\nclientx=1\nclient=2\n", "client", "2"},
        LookupCase{"CrLfFile", "[Config]\r\nclient=a.jar\r\n", "client", "a.jar"},
        LookupCase{"TabBeforeEquals", "[Config]\nclient\t=a.jar\n", "client", kMissing},
        // Longer than the 127 characters older readers kept: passed whole.
        LookupCase{"LongValueWhole", "[Config]\nclient=" + kLongValue + "\n", "client", kLongValue.c_str()}),
    [](const auto& info) { return info.param.name; });

// "k=" plus 252 characters is exactly 254, so the piece ends just before its line feed. That line
// feed becomes an empty Other line, and the value comes back whole.
TEST(Lookup, LongestValueAPieceCarriesIsWhole) {
  std::string value(252, 'w');
  Document file("[Config]\nk=" + value + "\n");
  EXPECT_EQ(file.document.GetString("Config", "k", ""), value);
}

// The longest key and the longest value a 254-character piece can carry
// beside the "=" come back whole.
TEST(Lookup, LongestKeyAndValueAreWhole) {
  std::string key(253, 'K');
  std::string value(253, 'v');
  // 253 Ks plus "=" fills one piece, as does "=" plus 253 vs. Each trailing line feed reads as an
  // empty line. The second entry has an empty key.
  Document file("[Config]\n" + key + "=\n=" + value + "\n");
  EntryLocation location;
  ASSERT_TRUE(file.document.FindEntry("Config", key.c_str(), &location));
  EXPECT_EQ(location.key, key);
  EXPECT_STREQ(location.value, "");
  // The empty key matches the entry whose key as written has length zero.
  ASSERT_TRUE(file.document.FindEntry("Config", "", &location));
  EXPECT_STREQ(location.key, "");
  EXPECT_EQ(location.value, value);
  EXPECT_EQ(file.document.GetString("Config", "", "-"), value);
}

TEST(Lookup, LongNamesAreComparedWhole) {
  std::string section(200, 's');
  // The header line is 202 characters, so it fits in one piece.
  Document file("[" + section + "]\n" + kLongKey + "=v\n");
  EXPECT_STREQ(file.document.GetString(section.c_str(), kLongKey.c_str(), ""), "v");
  // Names that agree with the file only as far as an older reader's pattern
  // width must not match.
  std::string shortSection = section.substr(0, 129);
  std::string shortKey = kLongKey.substr(0, 127);
  EXPECT_STREQ(file.document.GetString(shortSection.c_str(), kLongKey.c_str(), "-"), "-");
  EXPECT_STREQ(file.document.GetString(section.c_str(), shortKey.c_str(), "-"), "-");
  std::string longerKey = kLongKey + "k";
  EXPECT_STREQ(file.document.GetString(section.c_str(), longerKey.c_str(), "-"), "-");
}

TEST(Lookup, GetStringReturnsTheValueBufferOrTheCallersDefault) {
  Document file("[Config]\na=1\nb=2\n");
  const char* defaultValue = "d";
  const char* a = file.document.GetString("Config", "a", defaultValue);
  EXPECT_STREQ(a, "1");
  // A second hit returns the same pointer and overwrites what a points at.
  EXPECT_EQ(file.document.GetString("Config", "b", defaultValue), a);
  EXPECT_STREQ(a, "2");  // the single value buffer was overwritten
  // A miss returns the caller's pointer itself, not a copy.
  EXPECT_EQ(file.document.GetString("Config", "c", defaultValue), defaultValue);
  EXPECT_STREQ(a, "2");  // a miss leaves the buffer alone
  EXPECT_EQ(file.document.GetString("Nope", "a", defaultValue), defaultValue);
}

TEST(Lookup, NoneArgumentsReturnTheDefaultWithoutSearching) {
  Document file("[Config]\na=1\n");
  // A nullptr default comes straight back as nullptr.
  EXPECT_EQ(file.document.GetString("Config", "a", nullptr), nullptr);
  EXPECT_STREQ(file.document.GetString(nullptr, "a", "d"), "d");
  EXPECT_STREQ(file.document.GetString("Config", nullptr, "d"), "d");
  EXPECT_EQ(file.document.FindSection(nullptr), nullptr);
}

TEST(Lookup, AFailedReadGivesDefaults) {
  ScratchDirectory dir;
  IniDocument document;
  // Reading a file that does not exist returns 0 and leaves the document empty.
  EXPECT_EQ(document.Read(dir.File("missing.ini").c_str()), 0);
  EXPECT_STREQ(document.GetString("Config", "client", "d"), "d");
  EXPECT_EQ(document.FindSection("Config"), nullptr);
}

TEST(Lookup, FindEntryDescribesTheEntry) {
  // "[Other]" and the blank line are skipped, "[config]" matches "Config" without regard to case,
  // and "CLIENT" matches "client". The value keeps its blank before ";", and the comment starts at
  // ";".
  Document file("[Other]\n[config]\n\nCLIENT=a.jar ;note\n");
  EntryLocation location;
  ASSERT_TRUE(file.document.FindEntry("Config", "client", &location));
  EXPECT_STREQ(location.sectionLine->text, "[config]");
  EXPECT_STREQ(location.entryLine->text, "CLIENT=a.jar ;note");
  EXPECT_STREQ(location.key, "CLIENT");
  EXPECT_STREQ(location.value, "a.jar ");
  EXPECT_STREQ(location.comment, ";note");
  EXPECT_EQ(file.document.FindSection("CONFIG"), location.sectionLine);

  // A miss inside a found section still reports that header and leaves entryLine none. A missing
  // section leaves both none.
  ASSERT_FALSE(file.document.FindEntry("Config", "lib", &location));
  EXPECT_STREQ(location.sectionLine->text, "[config]");
  EXPECT_EQ(location.entryLine, nullptr);
  ASSERT_FALSE(file.document.FindEntry("Missing", "lib", &location));
  EXPECT_EQ(location.sectionLine, nullptr);
}

TEST(Lookup, AllocatesNothing) {
  Document file("[Config]\na=1\n");
  testing::AllocationFaults faults(1);
  EXPECT_STREQ(file.document.GetString("Config", "a", ""), "1");
  EXPECT_STREQ(file.document.GetString("Config", "b", "d"), "d");
  // No allocation may be counted across a hit and a miss.
  EXPECT_EQ(faults.Count(), 0);
}

}  // namespace
}  // namespace brindoka
