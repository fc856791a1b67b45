/*
 * Builds a scratch application folder (real jars, two runtime folders with release files, empty
 * program files), writes a settings file into it and checks the report CheckLaunch returns for it.
 * Each warning case edits lines of the clean settings file, then one parameterized test looks for
 * the expected finding code, message text and exit status, and another applies every fix that is
 * an edit of the file and reruns the check. Smaller tests cover the console-wait rule, reading a
 * runtime's release file and the feature release of each version form.
 */
#include "check/launch_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "check/console_window.h"
#include "check/finding_catalog.h"
#include "tests/support/scratch_files.h"

namespace brindoka {
namespace {

using testing::ScratchDirectory;

// A complete, clean settings file whose class path exists in the folder.
const char kClean[] =
    "[Config]\nclient=client.jar\nlib=lib\\common.jar\nsoap=soap.jar\nxerces=x.jar\n"
    "mail=mail.jar\nactivation=act.jar\nmainclass=com.example.client.Main\nrouter=r:1\n"
    "conf=c.properties\njavaw=jre\\bin\\javaw\n";

// The application's folder: real jars (built by javac and jar), the main
// class in client.jar.
LaunchReport Check(const std::string& settings) {
  // Each call builds the whole folder anew in a ScratchDirectory of its own, so cases with
  // different settings never share files.
  ScratchDirectory dir;
  // copy_file creates no parent folders, so lib must exist before lib/common.jar is copied into
  // it.
  std::filesystem::create_directory(dir.File("lib"));
  // The folder the prebuilt test jars are copied from, given to the build as a macro.
  std::string jars = BRINDOKA_TEST_JARS;
  std::filesystem::copy_file(jars + "/app8.jar", dir.File("client.jar"));
  // Every other class-path value of kClean gets a copy of the same jar, so each entry of the clean
  // class path exists as a real jar.
  for (const char* jar : {"soap.jar", "x.jar", "mail.jar", "act.jar", "lib/common.jar"}) {
    std::filesystem::copy_file(jars + "/other.jar", dir.File(jar));
  }
  // An empty folder, for EmptyWildcard, where soap=nothing\* expands to no jar at all.
  std::filesystem::create_directory(dir.File("nothing"));
  // A zero-byte file, for ZeroByteJar.
  dir.Write("empty.jar", "");
  // A Java 17 runtime, and batch files, to be found as programs.
  std::filesystem::create_directories(dir.File("jre/bin"));
  // jre8 is the older runtime that MainClassForANewerJava switches javaw to.
  std::filesystem::create_directories(dir.File("jre8/bin"));
  dir.Write("jre/release", "IMPLEMENTOR=\"Brindoka Test\"\nJAVA_VERSION=\"17.0.2\"\n");
  // CRLF line endings and the keys in the other order than jre/release, so version and vendor must
  // be read whatever the order and line ending; the test expects this one to show as "Java 8
  // (1.8.0_381)".
  dir.Write("jre8/release", "JAVA_VERSION=\"1.8.0_381\"\r\nIMPLEMENTOR=\"Old Vendor\"\r\n");
  // MainClassForANewerJava points client at new.jar and expects the main class's Java version to
  // be 17.
  std::filesystem::copy_file(jars + "/app17.jar", dir.File("new.jar"));
  // javaw both with and without .exe, and run.BAT with an upper-case extension beside start.cmd
  // for the batch-program cases.
  for (const char* program : {"jre/bin/javaw", "jre/bin/javaw.exe", "jre8/bin/javaw",
                              "jre8/bin/javaw.exe", "run.BAT", "start.cmd"}) {
    // The files stay empty; owner_all sets their execute bits where the file system has them.
    dir.Write(program, "");
    std::filesystem::permissions(dir.File(program), std::filesystem::perms::owner_all);
  }
  // The settings are written into the same folder that is passed as the launcher's folder, so
  // relative class-path entries and programs resolve against it.
  return CheckLaunch(dir.Write("Brindoka.Ini", settings), dir.Path());
}

// kClean yields status 0, the program exactly as written with its backslashes, and parameters of
// the form -classpath "entries" mainclass router conf, the six class-path values joined by ';' in
// the order client, lib, soap, xerces, mail, activation.
TEST(CheckLaunch, CleanFileGivesTheCommandAndNoWarning) {
  LaunchReport report = Check(kClean);
  // The streamed message is only evaluated when the expectation fails, so Kept()[0] is read only
  // when there is at least one finding.
  EXPECT_TRUE(report.findings.Empty()) << report.findings.Kept()[0].message;
  EXPECT_EQ(report.ExitStatus(), 0);
  EXPECT_EQ(report.program, "jre\\bin\\javaw");
  EXPECT_NE(report.programFound.path, "");
  EXPECT_EQ(report.parameters,
            "-classpath \"client.jar;lib\\common.jar;soap.jar;x.jar;mail.jar;act.jar\" "
            "com.example.client.Main r:1 c.properties");
  // Five arguments: -classpath, the class path with its quotes removed, the main class, router and
  // conf.
  ASSERT_EQ(report.arguments.size(), 5u);
  EXPECT_EQ(report.arguments[1].text,
            "client.jar;lib\\common.jar;soap.jar;x.jar;mail.jar;act.jar");
  EXPECT_EQ(report.settings[0].key, "client");
  EXPECT_EQ(report.settings[0].line, 2u);
  EXPECT_EQ(report.settings[9].line, 11u);
}

// A class compiled for Java 17 stops a Java 8 runtime; a Java 17 one runs it.
TEST(CheckLaunch, MainClassForANewerJavaThanTheRuntime) {
  std::string settings = kClean;
  // 17 is the length of "client=client.jar", so only that line's value changes.
  settings.replace(settings.find("client=client.jar"), 17, "client=new.jar");
  LaunchReport report = Check(settings);
  // With jre, whose release file says 17.0.2, the Java 17 main class runs and nothing is reported.
  EXPECT_TRUE(report.findings.Empty()) << report.findings.Kept()[0].message;
  EXPECT_EQ(report.runtime.featureRelease, 17);
  EXPECT_EQ(report.runtime.vendor, "Brindoka Test");
  EXPECT_EQ(report.mainClass.javaVersion, 17);

  // 9 is the length of "javaw=jre", so the line becomes javaw=jre8\bin\javaw and points into the
  // Java 8 runtime.
  settings.replace(settings.find("javaw=jre"), 9, "javaw=jre8");
  report = Check(settings);
  ASSERT_EQ(report.findings.Kept().size(), 1u);
  const Finding& finding = report.findings.Kept()[0];
  EXPECT_EQ(finding.code, "main-class-needs-newer-java");
  EXPECT_NE(finding.message.find("compiled for Java 17, but the runtime is Java 8 (1.8.0_381)"),
            std::string::npos) << finding.message;
  EXPECT_NE(finding.fix.find("--release 8"), std::string::npos);
  // The finding is an error, so the status is 2 even though it is the only finding.
  EXPECT_EQ(report.ExitStatus(), 2);
}

// Double-clicked, the tool is alone on a console of its own: it waits. From a
// command prompt (two processes) or redirected, it never does.
TEST(ConsoleWindow, WaitsOnlyWhenTheWindowIsItsOwn) {
  // Only one process on the console together with a true second argument waits; two or three
  // processes, or false, do not.
  EXPECT_TRUE(WaitsBeforeClosing(1, true));
  EXPECT_FALSE(WaitsBeforeClosing(2, true));
  EXPECT_FALSE(WaitsBeforeClosing(3, true));
  EXPECT_FALSE(WaitsBeforeClosing(1, false));
  EXPECT_FALSE(WaitsBeforeClosing(0, false));  // no console at all
}

// The runtime above a program's bin folder, whatever the folder's letter
// case; a release file without a final line feed; none at all.
TEST(JavaRuntime, ReadFromTheFolderAboveBin) {
  ScratchDirectory dir;
  // An upper-case BIN folder, so the folder above bin is found whatever the letter case; this
  // release file ends without a line feed.
  std::filesystem::create_directories(dir.File("jre/BIN"));
  std::filesystem::create_directories(dir.File("bare/bin"));
  dir.Write("jre/release", "IMPLEMENTOR=\"Vendor\"\nJAVA_VERSION=\"11.0.2\"");
  JavaRuntime runtime = DescribeRuntime(dir.File("jre/BIN/javaw"));
  EXPECT_EQ(runtime.version, "11.0.2");
  EXPECT_EQ(runtime.featureRelease, 11);
  EXPECT_EQ(runtime.vendor, "Vendor");
  // bare has no release file: version stays empty and featureRelease 0, but home is still derived
  // from the program's path.
  JavaRuntime bare = DescribeRuntime(dir.File("bare/bin/javaw"));
  EXPECT_EQ(bare.version, "");
  EXPECT_EQ(bare.featureRelease, 0);
  EXPECT_NE(bare.home, "");
}

TEST(JavaRuntime, FeatureReleaseOfEachVersionForm) {
  // The old 1.x form takes the number after "1.", the newer form its first number, a lone number
  // itself, and an empty version gives 0.
  EXPECT_EQ(FeatureRelease("1.8.0_381"), 8);
  EXPECT_EQ(FeatureRelease("17.0.2"), 17);
  EXPECT_EQ(FeatureRelease("21"), 21);
  EXPECT_EQ(FeatureRelease(""), 0);
}

// Near misses of the name lie beside a missing settings file.
TEST(CheckLaunch, NoFileNamesTheNearMissesBesideIt) {
  ScratchDirectory dir;
  // Two near misses of the name and a third file; the expectation checks only that the first two
  // appear together, in this order.
  dir.Write("Brindoka.Ini.txt", "[Config]\n");
  dir.Write("brindoka.ini.ini", "[Config]\n");
  dir.Write("Brindoka.Inix", "");
  // No Brindoka.Ini itself is written, so the settings file is missing.
  LaunchReport report = CheckLaunch(dir.File("Brindoka.Ini"), dir.Path());
  ASSERT_EQ(report.findings.Kept().size(), 1u);
  const Finding& finding = report.findings.Kept()[0];
  EXPECT_NE(finding.message.find("beside it: \"Brindoka.Ini.txt\", \"brindoka.ini.ini\""),
            std::string::npos) << finding.message;
  // The message points at the shortcut's "Start in" folder and the fix suggests renaming.
  EXPECT_NE(finding.message.find("\"Start in\""), std::string::npos);
  EXPECT_NE(finding.fix.find("rename"), std::string::npos);
}

TEST(CheckLaunch, NoFileTakesEveryDefault) {
  ScratchDirectory dir;
  // An empty folder: no settings file and nothing else.
  LaunchReport report = CheckLaunch(dir.File("Brindoka.Ini"), dir.Path());
  EXPECT_FALSE(report.found);
  EXPECT_EQ(report.ExitStatus(), 2);
  // Every setting takes its empty default: six empty class-path values joined by five semicolons,
  // then the empty main class, router and conf, each after one blank, hence the three trailing
  // blanks.
  EXPECT_EQ(report.parameters, "-classpath \";;;;;\"   ");
  // No near misses in a file that is not there: only that it is not there.
  ASSERT_EQ(report.findings.Kept().size(), 1u);
  EXPECT_EQ(report.findings.Kept()[0].code, "no-settings-file");
  EXPECT_EQ(report.findings.Kept()[0].severity, Severity::Error);
}

// One row of the warning table: lines of kClean to replace, their replacement, and the finding
// that must follow.
struct LaunchWarningCase {
  const char* name;
  // May span several lines joined by \n, as in MissingKey and BatchProgram; an empty with deletes
  // them.
  std::string replace;  // a line of the clean file
  std::string with;
  const char* code;     // none: the change must give no finding
  // A substring the finding's message must contain.
  const char* says;
  // ClassPathKeysLeftOut sets 0: its finding leaves the exit status at 0.
  int status = 1;       // 2: an error, the application will not start
  const char* also = nullptr;  // a second finding that comes with it
};

class LaunchWarningTest : public ::testing::TestWithParam<LaunchWarningCase> {};

TEST_P(LaunchWarningTest, IsReported) {
  const LaunchWarningCase& c = GetParam();
  std::string settings = kClean;
  // Asserted, so a row whose text is not in kClean stops here instead of replacing at npos.
  std::size_t at = settings.find(c.replace);
  ASSERT_NE(at, std::string::npos);
  settings.replace(at, c.replace.size(), c.with);
  LaunchReport report = Check(settings);
  const std::vector<Finding>& warnings = report.findings.Kept();
  // A row without a code expects no finding at all and status 0; warnings[0] is read only if the
  // expectation fails.
  if (c.code == nullptr) {
    EXPECT_TRUE(warnings.empty()) << warnings[0].message;
    EXPECT_EQ(report.ExitStatus(), 0);
    return;
  }
  // The finding, what comes with it, and what follows from them.
  const Finding* finding = nullptr;
  std::string codes;
  // Collects every code for the failure messages; if the expected code occurs more than once, the
  // last such finding is the one checked.
  for (const Finding& f : warnings) {
    codes += " " + f.code;
    if (f.code == c.code) finding = &f;
  }
  // A finding is allowed if it is the expected code, the also code, has a non-empty causedBy, or
  // has Info severity; any other fails the test.
  for (const Finding& f : warnings) {
    bool expected = f.code == c.code || (c.also != nullptr && f.code == c.also) ||
                    !f.causedBy.empty() || f.severity == Severity::Info;
    EXPECT_TRUE(expected) << "unexpected " << f.code << " among" << codes;
  }
  // Asserted so that finding is never dereferenced when the code is absent.
  ASSERT_NE(finding, nullptr) << codes;
  EXPECT_NE(finding->message.find(c.says), std::string::npos) << finding->message;
  EXPECT_EQ(report.ExitStatus(), c.status) << codes;
}

// The file's lines with the edits made, as an administrator would make them.
std::string Edited(const std::string& settings, const std::vector<LineEdit>& edits) {
  // Splits on '\n'; the <= makes text ending in '\n' end in an empty line, so "a\nb\n" gives "a",
  // "b", "" and the join below restores the final line feed.
  std::vector<std::string> lines;
  for (std::size_t from = 0; from <= settings.size();) {
    std::size_t end = settings.find('\n', from);
    if (end == std::string::npos) end = settings.size();
    lines.push_back(settings.substr(from, end - from));
    from = end + 1;
  }
  // From the bottom up, so that line numbers still hold; inserts at one
  // place keep their order.
  std::vector<LineEdit> ordered(edits.rbegin(), edits.rend());
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const LineEdit& a, const LineEdit& b) { return a.line > b.line; });
  for (const LineEdit& edit : ordered) {
    switch (edit.kind) {
      // Edit lines are 1-based, so line n is index n - 1.
      case LineEdit::Kind::Replace: lines[edit.line - 1] = edit.text; break;
      case LineEdit::Kind::Delete: lines.erase(lines.begin() + static_cast<long>(edit.line) - 1); break;
      case LineEdit::Kind::InsertAfter:
        lines.insert(lines.begin() + static_cast<long>(edit.line), edit.text);
        break;
    }
  }
  std::string out;
  // Joined with \n between lines and none added at the end; a trailing empty line brings the final
  // line feed back.
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i == 0 ? "" : "\n") + lines[i];
  return out;
}

std::set<std::string> ErrorCodes(const LaunchReport& report) {
  std::set<std::string> codes;
  for (const auto& [code, count] : report.findings.Counts()) {
    // Each counted code must be in the finding catalog, since the lookup's result is dereferenced
    // without a check.
    if (FindFindingKind(code)->severity == Severity::Error) codes.insert(code);
  }
  return codes;
}

// Every fix that is an edit of the file mends its finding and breaks
// nothing: made, the finding is gone and no error has come.
TEST_P(LaunchWarningTest, EveryEditMendsItsFinding) {
  // For each kept finding that carries edits: apply them all to the edited settings, rerun the
  // check, expect fewer of that code, and allow only errors that were already there.
  const LaunchWarningCase& c = GetParam();
  std::string settings = kClean;
  // Not asserted here; IsReported asserts that the same row's text is found.
  settings.replace(settings.find(c.replace), c.replace.size(), c.with);
  LaunchReport report = Check(settings);
  for (const Finding& f : report.findings.Kept()) {
    if (f.edits.empty()) continue;
    std::string mended = Edited(settings, f.edits);
    LaunchReport after = Check(mended);
    // Strictly fewer, so a fix that mends one of several findings with the same code passes.
    EXPECT_LT(after.findings.Count(f.code), report.findings.Count(f.code))
        << f.code << " stays after: " << f.fix << "\n" << mended;
    for (const std::string& code : ErrorCodes(after)) {
      // An error already present before the fix may remain; only a new error code fails.
      EXPECT_EQ(ErrorCodes(report).count(code), 1u)
          << "the fix of " << f.code << " (" << f.fix << ") brings " << code << "\n" << mended;
    }
  }
}

// Each row's name becomes the test name through the lambda, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, LaunchWarningTest,
    ::testing::Values(
        // Quotes and blanks matter only where they change the arguments.
        LaunchWarningCase{"QuoteSplitsValue", "router=r:1", "router=\"r 1\"x y",
                          "quote-in-value", "2 arguments: \"r 1x\", \"y\""},
        LaunchWarningCase{"QuoteInClassPath", "soap=soap.jar", "soap=soap\".jar",
                          "quote-in-value", "entry \"soap\" holds a double quote", 1,
                          "class-path-entry-missing"},
        LaunchWarningCase{"ConfQuotedWhole", "conf=c.properties",
                          "conf=\"C:\\My App\\client.properties\"", nullptr, ""},
        LaunchWarningCase{"QuotedRouter", "router=r:1", "router=\"r:1\"", nullptr, ""},
        LaunchWarningCase{"BlankInClassPathValue", "lib=lib\\common.jar", "lib= lib\\common.jar",
                          "class-path-entry-missing", "( lib\\common.jar) is not there"},
        LaunchWarningCase{"BlankInMainClass", "mainclass=com.example.client.Main",
                          "mainclass=com.example.client.Main extra", "blank-in-argument",
                          "\"mainclass\" holds a blank"},
        LaunchWarningCase{"BlankInsideRouter", "router=r:1", "router=r 1", "blank-in-argument",
                          "\"router\" holds a blank, so the Java runtime receives it as 2 "
                          "arguments: \"r\", \"1\""},
        // Java expands * and ? in the application's arguments.
        LaunchWarningCase{"WildcardInRouter", "router=r:1", "router=r*.txt",
                          "wildcard-in-argument", "\"r*.txt\" (from \"router\")"},
        LaunchWarningCase{"QuotedWildcard", "router=r:1", "router=\"r*.txt\"", nullptr, ""},
        LaunchWarningCase{"RuntimeOptionAsConf", "conf=c.properties", "conf=-Xmx512m",
                          "runtime-option-as-argument", "\"-Xmx512m\" (from \"conf\")"},
        LaunchWarningCase{"PropertyAsRouter", "router=r:1", "router=-Dproxy=x",
                          "runtime-option-as-argument", "hands it to the application"},
        LaunchWarningCase{"ApplicationOptionsAsArguments", "router=r:1\nconf=c.properties",
                          "router=-Debug\nconf=-clientId", nullptr, ""},
        LaunchWarningCase{"BlankInsideConf", "conf=c.properties",
                          "conf=c.properties x ; the file", "blank-in-argument",
                          "2 arguments"},
        LaunchWarningCase{"EmptyMainClass", "mainclass=com.example.client.Main", "mainclass=",
                          "main-class-empty", "no class to run", 2},
        LaunchWarningCase{"BlankMainClass", "mainclass=com.example.client.Main", "mainclass=  ",
                          "main-class-empty", "no class to run", 2},
        LaunchWarningCase{"EmptyJavaw", "javaw=jre\\bin\\javaw", "javaw=",
                          "empty-program", "no program is started", 2},
        LaunchWarningCase{"MissingClassPathFile", "soap=soap.jar", "soap=soap2.jar",
                          "class-path-entry-missing", "(soap2.jar) is not there"},
        LaunchWarningCase{"MissingLastClassPathFile", "activation=act.jar",
                          "activation=activation.jar", "class-path-entry-missing",
                          "\"activation\" (activation.jar) is not there"},
        // The class path and the main class as Java will see them.
        LaunchWarningCase{"ZeroByteJar", "mail=mail.jar", "mail=empty.jar",
                          "class-path-entry-not-a-jar", "zero bytes"},
        LaunchWarningCase{"WildcardClassPath", "soap=soap.jar", "soap=lib\\*", nullptr, ""},
        LaunchWarningCase{"EmptyWildcard", "soap=soap.jar", "soap=nothing\\*",
                          "class-path-wildcard-empty", "there is none"},
        LaunchWarningCase{"QuotedEntryArrivesWhole", "soap=soap.jar", "soap=\"soap.jar\"",
                          nullptr, ""},
        LaunchWarningCase{"MainClassNotFound", "mainclass=com.example.client.Main",
                          "mainclass=com.example.Main", "main-class-not-found",
                          "near names: com.example.client.Main (in client.jar), com.example.other.Main", 2},
        LaunchWarningCase{"MainClassOtherCase", "mainclass=com.example.client.Main",
                          "mainclass=com.example.client.main", "main-class-not-found",
                          "com.example.client.Main (in client.jar)", 2},
        LaunchWarningCase{"MissingKey", "router=r:1\n", "", "setting-not-set",
                          "\"router\" is not set"},
        // A batch file runs through cmd.exe, which acts on & | < > ^ %.
        LaunchWarningCase{"BatchProgram", "router=r:1\nconf=c.properties\njavaw=jre\\bin\\javaw",
                          "router=x&type>inj.txt\nconf=c.properties\njavaw=.\\run.BAT", "batch-program",
                          "cmd.exe acts on & > in the parameters (in \"router\")"},
        LaunchWarningCase{"BatchProgramQuietParameters", "javaw=jre\\bin\\javaw",
                          "javaw=.\\start.cmd", "batch-program",
                          "none of & | < > ^ %"},
        // What the launcher hands over is in the ANSI code page.
        LaunchWarningCase{"Utf8InValue", "router=r:1", "router=Jos\xC3\xA9", "utf8-in-value",
                          "\"Jos\xE9\" reaches the Java runtime as the ANSI code page reads its "
                          "bytes, under Windows-1252 \"Jos\xC3\xA9\""},
        LaunchWarningCase{"AnsiInValue", "router=r:1", "router=Jos\xE9", nullptr, ""},
        // The program the shell would start.
        LaunchWarningCase{"ProgramWithOptions", "javaw=jre\\bin\\javaw",
                          "javaw=jre\\bin\\javaw -Xmx1g", "program-not-found",
                          "holds a program and nothing else", 2},
        LaunchWarningCase{"ProgramIsAFolder", "javaw=jre\\bin\\javaw", "javaw=jre\\bin",
                          "program-not-found", "names a folder", 2},
        LaunchWarningCase{"ProgramNowhere", "javaw=jre\\bin\\javaw", "javaw=nothere.exe",
                          "program-not-found", "finds no nothere.exe", 2},
        LaunchWarningCase{"ProgramQuotedWhole", "javaw=jre\\bin\\javaw",
                          "javaw=\"jre\\bin\\javaw\"", nullptr, ""},
        LaunchWarningCase{"ProgramInOtherLetterCase", "javaw=jre\\bin\\javaw",
                          "javaw=JRE\\BIN\\javaw", nullptr, ""},
        LaunchWarningCase{"BatchProgramQuotedWhole", "javaw=jre\\bin\\javaw",
                          "javaw=\".\\run.BAT\"", "batch-program", "names a batch file"},
        LaunchWarningCase{"MainClassWildcard", "mainclass=com.example.client.Main",
                          "mainclass=com.example.*", "main-class-not-found",
                          "the main class com.example.* is in no class-path entry", 2},
        // Near cases: the same characters mean nothing to javaw itself, and
        // blanks around a word only widen the gaps between words.
        LaunchWarningCase{"SpecialsForJavaw", "router=r:1", "router=x&y>z%p%",
                          nullptr, ""},
        LaunchWarningCase{"BlanksAroundRouter", "router=r:1", "router= r:1 ; note",
                          nullptr, ""},
        // Near misses of the rules, each with the exact line that mends it.
        LaunchWarningCase{"HeaderWithComment", "[Config]", "[Config] ; main", "header-near-miss",
                          "the comment after it", 2, "no-config-section"},
        // Above the real [Config], written as the header it would hide it.
        LaunchWarningCase{"HeaderNearMissAboveConfig", "[Config]",
                          "[Config] ; old\nclient=old.jar\n[Config]", "header-near-miss",
                          "the comment after it"},
        LaunchWarningCase{"HeaderNearMissBelowConfig", "soap=soap.jar",
                          "soap=soap.jar\n[ Config ]", "header-near-miss", "the blanks count", 2},
        LaunchWarningCase{"ByteOrderMark", "[Config]", "\xEF\xBB\xBF[Config]", "header-near-miss",
                          "byte-order mark", 2, "no-config-section"},
        LaunchWarningCase{"BlanksAroundKey", "client=client.jar", "client = client.jar",
                          "key-near-miss", "blanks and tabs around a key count", 2,
                          "main-class-not-found"},
        LaunchWarningCase{"MisspelledKey", "client=client.jar", "clinet=client.jar",
                          "key-near-miss", "a misspelling", 2, "main-class-not-found"},
        LaunchWarningCase{"RepeatedKey", "soap=soap.jar", "soap=soap.jar\nsoap=x.jar",
                          "repeated-key", "only the first (line 4) is read"},
        LaunchWarningCase{"EntryBeforeHeader", "[Config]\nclient=client.jar",
                          "client=client.jar\n[Config]", "entry-before-header",
                          "never read", 2, "main-class-not-found"},
        LaunchWarningCase{"ClassPathKeysLeftOut", "mail=mail.jar\nactivation=act.jar\n", "",
                          "setting-left-empty", "\"mail\", \"activation\" are not set", 0},
        LaunchWarningCase{"QuotedClassPathWithBlank", "soap=soap.jar", "soap=\"so ap.jar\"",
                          "quote-in-value", "holds a double quote", 2,
                          "class-path-entry-missing"},
        LaunchWarningCase{"MisspelledJar", "soap=soap.jar", "soap=sopa.jar",
                          "class-path-entry-missing", "beside it: soap.jar"},
        LaunchWarningCase{"JarPatternInClassPath", "soap=soap.jar", "soap=lib\\*.jar",
                          "class-path-entry-missing", "Java expands only a lone *"},
        LaunchWarningCase{"MissingFolderOfEntry", "soap=soap.jar", "soap=libs\\soap.jar",
                          "class-path-entry-missing", "its folder libs is missing"},
        LaunchWarningCase{"FolderOfJars", "soap=soap.jar", "soap=lib",
                          "class-path-folder-of-jars", "Java searches the folder for classes"},
        LaunchWarningCase{"MissingWildcardFolder", "soap=soap.jar", "soap=gone\\*",
                          "class-path-wildcard-empty", "the folder gone\\ is missing"},
        LaunchWarningCase{"MainClassTypo", "mainclass=com.example.client.Main",
                          "mainclass=com.example.client.Mian", "main-class-not-found",
                          "near names: com.example.client.Main (in client.jar)", 2},
        LaunchWarningCase{"MainClassFileName", "mainclass=com.example.client.Main",
                          "mainclass=com.example.client.Main.class", "main-class-not-found",
                          "near names: com.example.client.Main (in client.jar)", 2}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace brindoka
