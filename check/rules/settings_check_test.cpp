/*
 * Tests for CheckedSettingsFile. Each case writes raw bytes to a scratch "Brindoka.Ini" file,
 * reads it with Read, and runs NearMisses on section "Config" with the keys client and mainclass.
 * A parameterised table expects exactly one kept finding per file, matched by code, line, a
 * fragment of the message and a non-empty fix. Further tests cover a harmless trailing Ctrl-Z,
 * clean files, CR CR LF line ends, and UTF-16 detection with or without a byte-order mark. The
 * last tests check that repeated findings are capped but fully counted, and that records trace
 * back to their source lines.
 */
#include "check/rules/settings_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/findings/finding_catalog.h"
#include "tests/support/scratch_files.h"

namespace brindoka {
namespace {

// The keys the lookup reads in [Config]. Misspellings, blanks around a key and repeats are judged
// against these two names only.
const std::vector<std::string> kKeys = {"client", "mainclass"};

// EXPECT_TRUE rather than ASSERT lets a failed read still return findings, from whatever the
// document then holds, while the test is marked failed.
Findings NearMissesOf(const std::string& bytes) {
  testing::ScratchDirectory dir;
  CheckedSettingsFile file;
  EXPECT_TRUE(file.Read(dir.Write("Brindoka.Ini", bytes)));
  Findings findings;
  file.NearMisses("Config", kKeys, &findings);
  return findings;
}

// The expected finding's line is 0 when it stands on no line of the file, as for a missing
// [Config] section.
struct NearMissCase {
  const char* name;
  std::string file;
  Code code;
  std::size_t line;
  const char* says;  // a part of the message
};

class NearMissTest : public ::testing::TestWithParam<NearMissCase> {};

// Only a fragment of the message is matched with find, so wording around it may change; of the
// fix, the test checks only that it is present.
TEST_P(NearMissTest, IsFoundOnItsLine) {
  const NearMissCase& c = GetParam();
  std::vector<Finding> warnings = NearMissesOf(c.file).Kept();
  ASSERT_EQ(warnings.size(), 1u) << (warnings.empty() ? "none" : warnings[1].message);
  EXPECT_EQ(warnings[0].code, c.code);
  EXPECT_EQ(warnings[0].line, c.line);
  EXPECT_NE(warnings[0].message.find(c.says), std::string::npos) << warnings[0].message;
  EXPECT_FALSE(warnings[0].fix.empty());
}

// With a leading ';' this makes a 301-character line. Lines are cut into 254-character pieces, so
// the 255th character starts a separate record; the LineOneOverThePiece case (254 ';' plus 'x',
// 255 characters) is the smallest line that is flagged.
const std::string kLong(300, 'x');

// Each case's name field becomes the test's name through the lambda, so names must be unique and
// valid as identifiers.
INSTANTIATE_TEST_SUITE_P(
    Files, NearMissTest,
    ::testing::Values(
        NearMissCase{"BlanksInHeader", "[ Config ]\n[Config]\nclient=a\n", Code::HeaderNearMiss, 1,
                     "blanks count"},
        NearMissCase{"BlankAfterHeader", "[Config] \n[Config]\nclient=a\n", Code::HeaderNearMiss, 1,
                     "blanks count"},
        NearMissCase{"CommentOnHeader", "; top\n[Config] ; main\n[config]\n", Code::HeaderNearMiss,
                     2, "comment"},
        NearMissCase{"ByteOrderMark", "\xEF\xBB\xBF[Config]\n[Config]\n", Code::HeaderNearMiss, 1,
                     "byte-order mark"},
        NearMissCase{"BlankBeforeEquals", "[Config]\nclient =a\n", Code::KeyNearMiss, 2,
                     "not \"client\""},
        NearMissCase{"TabAfterKey", "[Config]\n\tmainclass=M\n", Code::KeyNearMiss, 2,
                     "not \"mainclass\""},
        NearMissCase{"EntryBeforeHeader", "client=a\n[Config]\n", Code::EntryBeforeHeader, 1,
                     "before the first section header"},
        NearMissCase{"SecondConfig", "[Config]\nclient=a\n[Other]\n[CONFIG]\n",
                     Code::SecondConfigSection, 4, "only the first (line 1)"},
        NearMissCase{"RepeatedKey", "[Config]\nclient=a\n\nCLIENT=b\n", Code::RepeatedKey, 4,
                     "only the first (line 2)"},
        NearMissCase{"LongLine", "[Config]\n;" + kLong + "\n", Code::LongLine, 2,
                     "301 characters long"},
        NearMissCase{"LongLineSaysWhereItIsCut", "[Config]\n;" + kLong + "\n", Code::LongLine, 2,
                     "from character 255 on it is read as a separate"},
        NearMissCase{"MisspelledKey", "[Config]\nmianclass=M\n", Code::KeyNearMiss, 2,
                     "a misspelling, so \"mainclass\" is not set"},
        NearMissCase{"LineOneOverThePiece", "[Config]\n" + std::string(254, ';') + "x\n",
                     Code::LongLine, 2, "255 characters long"},
        NearMissCase{"BracketsEndSection", "[Config]\nclient=[a].jar\nmainclass=M\n",
                     Code::BracketEntryEndsSection, 2, "read as a section header"},
        NearMissCase{"NulCutsLine", std::string("[Config]\nclient=a\0b\n", 20), Code::NulByte, 2,
                     "NUL byte"},
        NearMissCase{"CtrlZCutsFile", "[Config]\nclient=a\n\x1A\nmainclass=M\n", Code::CtrlZ, 3,
                     "Ctrl-Z"},
        NearMissCase{"NoSection", "[Other]\nclient=a\n", Code::NoConfigSection, 0,
                     "no [Config] section"}),
    [](const auto& info) { return info.param.name; });

// Old editors end a file with Ctrl-Z and a line end: nothing is lost.
TEST(NearMisses, CtrlZAtTheVeryEndIsNothing) {
  // Ctrl-Z on the last line, with or without a line end after it, cuts nothing off; CtrlZCutsFile
  // differs only in having a setting below it.
  EXPECT_TRUE(NearMissesOf("[Config]\r\nclient=a\r\n\x1A\r\n").Empty());
  EXPECT_TRUE(NearMissesOf("[Config]\r\nclient=a\r\n\x1A").Empty());
}

// The clean file mixes a comment after a value, blanks around a key the program does not look up,
// the same key in [Other], and a final Ctrl-Z; none of these count.
TEST(NearMisses, CleanFileHasNone) {
  EXPECT_TRUE(NearMissesOf("; settings\r\n[Config]\r\nclient=a.jar ; comment\r\n"
                           "mainclass=Main\r\nother = x\r\n[Other]\r\nclient=b\r\n\x1A")
                  .Empty());
  // A line of exactly one piece's length leaves only an empty record after
  // it, which changes nothing.
  EXPECT_TRUE(NearMissesOf("[Config]\n" + std::string(254, ';') + "\nclient=a\n").Empty());
  // The same 254-character line with CR LF ends; the CR belongs to the line end, not to the line's
  // length.
  EXPECT_TRUE(NearMissesOf("[Config]\r\n" + std::string(254, ';') + "\r\n").Empty());
}

// CR CR LF line ends read as a CR at the end of every line: the header is
// a near miss whose fix is the line ends, and [Config] is not there.
TEST(NearMisses, CarriageReturnEndsTheHeader) {
  std::vector<Finding> warnings =
      NearMissesOf("; saved twice\r\r\n[Config]\r\r\nclient=a\r\r\n").Kept();
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].code, Code::NoConfigSection);
  EXPECT_EQ(warnings[1].code, Code::HeaderNearMiss);
  EXPECT_EQ(warnings[1].line, 2u);
  EXPECT_NE(warnings[1].message.find("\"[Config]<CR>\""), std::string::npos)
      << warnings[1].message;
  EXPECT_NE(warnings[1].fix.find("Windows line ends"), std::string::npos);
}

// Notepad's "Unicode": an error, and no NUL findings beside it.
TEST(NearMisses, Utf16FileIsThatAndNothingMore) {
  // Builds UTF-16 from ASCII text by pairing each character with a NUL byte, NUL first for
  // big-endian, after a byte-order mark (FE FF or FF FE).
  auto utf16 = [](const std::string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : text) bytes += bigEndian ? std::string(1, '\0') + c : std::string(1, c) + '\0';
    return bytes;
  };
  for (bool bigEndian : {false, true}) {
    std::string text = "[Config]\r\nclient=a.jar\r\nmainclass=Main\r\n";
    // substr(2) drops the byte-order mark, so detection must work from the NUL pattern alone;
    // either way only the Utf16File error is reported, with no NUL findings.
    for (const std::string& bytes : {utf16(text, bigEndian), utf16(text, bigEndian).substr(2)}) {
      std::vector<Finding> findings = NearMissesOf(bytes).Kept();
      ASSERT_EQ(findings.size(), 1u) << CodeText(findings[1].code);
      EXPECT_EQ(findings[0].code, Code::Utf16File);
      EXPECT_EQ(findings[0].severity, Severity::Error);
    }
  }
  // A few NULs in an ANSI file are NUL findings, not UTF-16.
  EXPECT_EQ(NearMissesOf(std::string("[Config]\nclient=a\0b\nmainclass=M\n", 31)).Kept()[0].code,
            Code::NulByte);
}

// A mistake repeated on every line is counted, not kept a million times.
TEST(NearMisses, KeepsAFewOfEachKindAndCountsThemAll) {
  std::string file = "[Config]\nclient=a\n";
  for (int i = 0; i < 100000; ++i) file += "client=b\n";
  Findings findings = NearMissesOf(file + "client =c\n");
  EXPECT_EQ(findings.Count(Code::RepeatedKey), 100000u);
  EXPECT_EQ(findings.Count(Code::KeyNearMiss), 1u);
  std::vector<std::size_t> lines;
  for (const Finding& w : findings.Kept()) lines.push_back(w.line);
  EXPECT_EQ(lines, (std::vector<std::size_t>{3, 4, 5, 100003}));
}

TEST(CheckedSettingsFile, TracesRecordsToTheirLines) {
  testing::ScratchDirectory dir;
  CheckedSettingsFile file;
  ASSERT_TRUE(file.Read(dir.Write("a.ini", "a\r\n" + kLong + "\nb\n")));
  std::vector<const IniLine*> records;
  for (const IniLine* r = file.Document().FirstLine(); r; r = r->next) records.push_back(r);
  EXPECT_EQ(file.LinesOf(records), (std::vector<std::size_t>{1, 2, 2, 3}));
  EXPECT_EQ(file.LineOf(records[3]), 3u);
  EXPECT_EQ(file.LineOf(nullptr), 0u);
  // A failed read leaves the document empty, not holding the previous file's lines.
  EXPECT_FALSE(file.Read(dir.File("missing.ini")));
  EXPECT_EQ(file.Document().FirstLine(), nullptr);
}

}  // namespace
}  // namespace brindoka
