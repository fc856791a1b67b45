#include "check/rules/launch_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "check/findings/finding_catalog.h"
#include "tests/support/scratch_files.h"
#include "tests/support/zip_archive.h"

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
LaunchReport Check(const std::string& settings, const ScratchDirectory& dir) {
  std::filesystem::create_directory(dir.File("lib"));
  std::string jars = BRINDOKA_TEST_JARS;
  std::filesystem::copy_file(jars + "/app8.jar", dir.File("client.jar"));
  for (const char* jar : {"soap.jar", "x.jar", "mail.jar", "act.jar", "lib/common.jar"}) {
    std::filesystem::copy_file(jars + "/other.jar", dir.File(jar));
  }
  std::filesystem::create_directory(dir.File("nothing"));
  dir.Write("empty.jar", "");
  // A Java 17 runtime, and batch files, to be found as programs.
  std::filesystem::create_directories(dir.File("jre/bin"));
  std::filesystem::create_directories(dir.File("jre8/bin"));
  std::filesystem::create_directories(dir.File("half/bin"));
  std::filesystem::create_directories(dir.File("half/lib"));
  dir.Write("jre/release", "IMPLEMENTOR=\"Brindoka Test\"\nJAVA_VERSION=\"17.0.2\"\n");
  dir.Write("jre8/release", "JAVA_VERSION=\"1.8.0_381\"\r\nIMPLEMENTOR=\"Old Vendor\"\r\n");
  // Whole runtimes: a VM and the runtime's classes (a stand-in of each).
  for (const char* part : {"jre/bin/server/jvm.dll", "jre/lib/modules", "jre8/bin/client/jvm.dll",
                           "jre8/lib/rt.jar"}) {
    std::filesystem::create_directories(std::filesystem::path(dir.File(part)).parent_path());
    dir.Write(part, "");
  }
  std::filesystem::copy_file(jars + "/app17.jar", dir.File("new.jar"));
  dir.Write("half/lib/modules", "");
  for (const char* program : {"jre/bin/javaw", "jre/bin/javaw.exe", "jre/bin/java.exe", "jre8/bin/javaw",
                              "half/bin/javaw", "half/bin/javaw.exe",
                              "jre8/bin/javaw.exe", "run.BAT", "start.cmd"}) {
    dir.Write(program, "");
    std::filesystem::permissions(dir.File(program), std::filesystem::perms::owner_all);
  }
  return CheckLaunch(dir.Write("Brindoka.Ini", settings), dir.Path());
}

LaunchReport Check(const std::string& settings) {
  ScratchDirectory dir;
  return Check(settings, dir);
}

TEST(CheckLaunch, CleanFileGivesTheCommandAndNoWarning) {
  LaunchReport report = Check(kClean);
  EXPECT_TRUE(report.findings.Empty()) << report.findings.Kept()[0].message;
  EXPECT_EQ(report.ExitStatus(), 0);
  EXPECT_EQ(report.program, "jre\\bin\\javaw");
  EXPECT_NE(report.programFound.path, "");
  EXPECT_EQ(report.parameters,
            "-classpath \"client.jar;lib\\common.jar;soap.jar;x.jar;mail.jar;act.jar\" "
            "com.example.client.Main r:1 c.properties");
  ASSERT_EQ(report.arguments.size(), 5u);
  EXPECT_EQ(report.arguments[1].text,
            "client.jar;lib\\common.jar;soap.jar;x.jar;mail.jar;act.jar");
  EXPECT_EQ(report.settings[0].key, "client");
  EXPECT_EQ(report.settings[0].line, 2u);
  EXPECT_EQ(report.settings[9].line, 11u);
}

// The report keeps what it read of the folder, not the folder's files: each
// jar can be replaced once the check is done (Windows refuses to rename a
// file that is open), and natively no descriptor points into the folder.
TEST(CheckLaunch, TheFolderCheckedIsNotHeldOpen) {
  ScratchDirectory dir;
  LaunchReport report = Check(kClean, dir);
  ASSERT_TRUE(report.classes != nullptr);
  for (const char* jar : {"client.jar", "soap.jar", "act.jar"}) {
    std::error_code error;
    std::filesystem::rename(dir.File(jar), dir.File(std::string(jar) + ".old"), error);
    EXPECT_FALSE(error) << jar << ": " << error.message();
  }
  std::error_code none;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", none)) {
    std::error_code unreadable;
    std::string target = std::filesystem::read_symlink(fd.path(), unreadable).string();
    EXPECT_EQ(target.find(dir.Path()), std::string::npos) << target;
  }
}

// A class compiled for Java 17 stops a Java 8 runtime; a Java 17 one runs it.
TEST(CheckLaunch, MainClassForANewerJavaThanTheRuntime) {
  std::string settings = kClean;
  settings.replace(settings.find("client=client.jar"), 17, "client=new.jar");
  LaunchReport report = Check(settings);
  EXPECT_TRUE(report.findings.Empty()) << report.findings.Kept()[0].message;
  EXPECT_EQ(report.runtime.featureRelease, 17);
  EXPECT_EQ(report.runtime.vendor, "Brindoka Test");
  EXPECT_EQ(report.mainClass.javaVersion, 17);

  settings.replace(settings.find("javaw=jre"), 9, "javaw=jre8");
  report = Check(settings);
  ASSERT_EQ(report.findings.Kept().size(), 1u);
  const Finding& finding = report.findings.Kept()[0];
  EXPECT_EQ(finding.code, Code::MainClassNeedsNewerJava);
  EXPECT_NE(finding.message.find("compiled for Java 17, but the runtime is Java 8 (1.8.0_381)"),
            std::string::npos) << finding.message;
  EXPECT_NE(finding.fix.find("--release 8"), std::string::npos);
  EXPECT_EQ(report.ExitStatus(), 2);
}

// A folder named like the settings file is said to be one, not a missing
// file.
TEST(CheckLaunch, AFolderNamedLikeTheSettingsFileIsSaid) {
  ScratchDirectory dir;
  std::filesystem::create_directory(dir.File("Brindoka.Ini"));
  LaunchReport report = CheckLaunch(dir.File("Brindoka.Ini"), dir.Path(), "", true);
  EXPECT_FALSE(report.found);
  ASSERT_EQ(report.findings.Count(Code::SettingsFileUnreadable), 1u);
  EXPECT_EQ(report.findings.Count(Code::NoSettingsFile), 0u);
  EXPECT_NE(report.findings.Kept()[0].message.find("is a folder"), std::string::npos);
  EXPECT_EQ(report.ExitStatus(), LaunchReport::kWillNotStart);
}

// Near misses of the name lie beside a missing settings file.
TEST(CheckLaunch, NoFileNamesTheNearMissesBesideIt) {
  ScratchDirectory dir;
  dir.Write("Brindoka.Ini.txt", "[Config]\n");
  dir.Write("brindoka.ini.ini", "[Config]\n");
  dir.Write("Brindoka.Inix", "");
  LaunchReport report = CheckLaunch(dir.File("Brindoka.Ini"), dir.Path());
  ASSERT_EQ(report.findings.Kept().size(), 1u);
  const Finding& finding = report.findings.Kept()[0];
  EXPECT_NE(finding.message.find("beside it: \"Brindoka.Ini.txt\", \"brindoka.ini.ini\""),
            std::string::npos) << finding.message;
  EXPECT_NE(finding.message.find("\"Start in\""), std::string::npos);
  EXPECT_NE(finding.fix.find("rename"), std::string::npos);
}

TEST(CheckLaunch, NoFileTakesEveryDefault) {
  ScratchDirectory dir;
  LaunchReport report = CheckLaunch(dir.File("Brindoka.Ini"), dir.Path());
  EXPECT_FALSE(report.found);
  EXPECT_EQ(report.ExitStatus(), 2);
  EXPECT_EQ(report.parameters, "-classpath \";;;;;\"   ");
  // No near misses in a file that is not there: only that it is not there.
  ASSERT_EQ(report.findings.Kept().size(), 1u);
  EXPECT_EQ(report.findings.Kept()[0].code, Code::NoSettingsFile);
  EXPECT_EQ(report.findings.Kept()[0].severity, Severity::Error);
}

struct LaunchWarningCase {
  const char* name;
  std::string replace;  // a line of the clean file
  std::string with;
  std::optional<Code> code;  // none: the change must give no finding
  const char* says;
  int status = 1;       // 2: an error, the application will not start
  std::optional<Code> also = std::nullopt;  // a second finding that comes with it
};

class LaunchWarningTest : public ::testing::TestWithParam<LaunchWarningCase> {};

TEST_P(LaunchWarningTest, IsReported) {
  const LaunchWarningCase& c = GetParam();
  std::string settings = kClean;
  std::size_t at = settings.find(c.replace);
  ASSERT_NE(at, std::string::npos);
  settings.replace(at, c.replace.size(), c.with);
  LaunchReport report = Check(settings);
  const std::vector<Finding>& warnings = report.findings.Kept();
  if (!c.code) {
    EXPECT_TRUE(warnings.empty()) << warnings[0].message;
    EXPECT_EQ(report.ExitStatus(), 0);
    return;
  }
  // The finding, what comes with it, and what follows from them.
  const Finding* finding = nullptr;
  std::string codes;
  for (const Finding& f : warnings) {
    codes += std::string(" ") + CodeText(f.code);
    if (f.code == c.code) finding = &f;
  }
  for (const Finding& f : warnings) {
    bool expected = f.code == c.code || f.code == c.also || f.causedBy.has_value() ||
                    f.severity == Severity::Info;
    EXPECT_TRUE(expected) << "unexpected " << CodeText(f.code) << " among" << codes;
  }
  ASSERT_NE(finding, nullptr) << codes;
  EXPECT_NE(finding->message.find(c.says), std::string::npos) << finding->message;
  EXPECT_EQ(report.ExitStatus(), c.status) << codes;
}

// The file's lines with the edits made, as an administrator would make them.
std::string Edited(const std::string& settings, const std::vector<LineEdit>& edits) {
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
      case LineEdit::Kind::Replace: lines[edit.line - 1] = edit.text; break;
      case LineEdit::Kind::Delete: lines.erase(lines.begin() + static_cast<long>(edit.line) - 1); break;
      case LineEdit::Kind::InsertAfter:
        lines.insert(lines.begin() + static_cast<long>(edit.line), edit.text);
        break;
    }
  }
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i == 0 ? "" : "\n") + lines[i];
  return out;
}

std::set<std::string> ErrorCodes(const LaunchReport& report) {
  std::set<std::string> codes;
  for (const auto& [code, count] : report.findings.Counts()) {
    if (SeverityOf(code) == Severity::Error) codes.insert(CodeText(code));
  }
  return codes;
}

// Every fix that is an edit of the file mends its finding and breaks
// nothing: made, the finding is gone and no error has come.
TEST_P(LaunchWarningTest, EveryEditMendsItsFinding) {
  const LaunchWarningCase& c = GetParam();
  std::string settings = kClean;
  settings.replace(settings.find(c.replace), c.replace.size(), c.with);
  LaunchReport report = Check(settings);
  for (const Finding& f : report.findings.Kept()) {
    if (f.edits.empty()) continue;
    std::string mended = Edited(settings, f.edits);
    LaunchReport after = Check(mended);
    EXPECT_LT(after.findings.Count(f.code), report.findings.Count(f.code))
        << CodeText(f.code) << " stays after: " << f.fix << "\n" << mended;
    for (const std::string& code : ErrorCodes(after)) {
      EXPECT_EQ(ErrorCodes(report).count(code), 1u)
          << "the fix of " << CodeText(f.code) << " (" << f.fix << ") brings " << code << "\n"
          << mended;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LaunchWarningTest,
    ::testing::Values(
        // Quotes and blanks matter only where they change the arguments.
        LaunchWarningCase{"QuoteSplitsValue", "router=r:1", "router=\"r 1\"x y",
                          Code::QuoteInValue, "2 arguments: \"r 1x\", \"y\""},
        LaunchWarningCase{"QuoteInClassPath", "soap=soap.jar", "soap=soap\".jar",
                          Code::QuoteInValue, "entry \"soap\" holds a double quote", 1,
                          Code::ClassPathEntryMissing},
        LaunchWarningCase{"ConfQuotedWhole", "conf=c.properties",
                          "conf=\"C:\\My App\\client.properties\"", std::nullopt, ""},
        LaunchWarningCase{"QuotedRouter", "router=r:1", "router=\"r:1\"", std::nullopt, ""},
        // The main class at hand in the folder but in no entry: the empty
        // setting takes it, else the broken entry.
        LaunchWarningCase{"MainClassJarInNoEntry", "client=client.jar", "client=",
                          Code::MainClassNotFound,
                          "com.example.client.Main is at hand in client.jar, new.jar", 2},
        LaunchWarningCase{"MainClassJarForABrokenEntry", "client=client.jar",
                          "client=gone\\app.jar", Code::ClassPathEntryMissing,
                          "com.example.client.Main, which the start needs, is in client.jar", 2},
        // mainclass= given twice, the first wrong and the second right: the
        // first is the one to delete.
        LaunchWarningCase{"RepeatedMainClassTheSecondRight", "mainclass=com.example.client.Main",
                          "mainclass=com.example.client.Mian\nmainclass=com.example.client.Main",
                          Code::RepeatedKey, "is set again", 2},
        LaunchWarningCase{"RepeatedEntryTheSecondThere", "soap=soap.jar",
                          "soap=gone.jar\nsoap=soap.jar", Code::RepeatedKey, "is set again"},
        // A value cut by the line limit: the long line is the cause of what
        // its cut name misses.
        LaunchWarningCase{"ValueCutByTheLineLimit", "soap=soap.jar",
                          "soap=" + std::string(250, 'd') + "\\soap.jar", Code::LongLine,
                          "is read as a separate"},
        // The folder a wildcard meant, and the runtime folder javaw= meant.
        LaunchWarningCase{"WildcardFolderMisspelled", "soap=soap.jar", "soap=lbi\\*",
                          Code::ClassPathWildcardEmpty, "beside it: lib, which holds jars"},
        LaunchWarningCase{"ProgramIsItsFolder", "javaw=jre\\bin\\javaw", "javaw=jre\\bin",
                          Code::ProgramNotFound, "names a folder", 2},
        // A runtime copied half: no VM.
        LaunchWarningCase{"RuntimeWithoutVm", "javaw=jre\\bin\\javaw", "javaw=half\\bin\\javaw",
                          Code::RuntimeIncomplete, "bin\\server\\jvm.dll or bin\\client\\jvm.dll", 2},
        // The console launcher: a window stays open; javaw.exe is beside it.
        LaunchWarningCase{"ConsoleLauncher", "javaw=jre\\bin\\javaw", "javaw=jre\\bin\\java.exe",
                          Code::ConsoleProgram, "a console window that stays open"},
        // Runtime options before the class are the Java launcher's: named, and
        // the class found after them; one it does not know stops it.
        LaunchWarningCase{"RuntimeOptionBeforeClass", "mainclass=com.example.client.Main",
                          "mainclass=-Xmx512m -Dapp.mode=test com.example.client.Main",
                          Code::RuntimeOptionBeforeClass, "comes before the main class", 0},
        LaunchWarningCase{"UnknownRuntimeOption", "mainclass=com.example.client.Main",
                          "mainclass=-Xmax512m com.example.client.Main",
                          Code::RuntimeOptionUnknown, "Unrecognized option", 2},
        LaunchWarningCase{"BlankInClassPathValue", "lib=lib\\common.jar", "lib= lib\\common.jar",
                          Code::ClassPathEntryMissing, "( lib\\common.jar) is not there"},
        LaunchWarningCase{"BlankInMainClass", "mainclass=com.example.client.Main",
                          "mainclass=com.example.client.Main extra", Code::BlankInArgument,
                          "\"mainclass\" holds a blank"},
        LaunchWarningCase{"BlankInsideRouter", "router=r:1", "router=r 1", Code::BlankInArgument,
                          "\"router\" holds a blank, so the Java runtime receives it as 2 "
                          "arguments: \"r\", \"1\""},
        // Java expands * and ? in the application's arguments.
        LaunchWarningCase{"WildcardInRouter", "router=r:1", "router=r*.txt",
                          Code::WildcardInArgument, "\"r*.txt\" (from \"router\")"},
        LaunchWarningCase{"QuotedWildcard", "router=r:1", "router=\"r*.txt\"", std::nullopt, ""},
        LaunchWarningCase{"RuntimeOptionAsConf", "conf=c.properties", "conf=-Xmx512m",
                          Code::RuntimeOptionAsArgument, "\"-Xmx512m\" (from \"conf\")"},
        LaunchWarningCase{"PropertyAsRouter", "router=r:1", "router=-Dproxy=x",
                          Code::RuntimeOptionAsArgument, "hands it to the application"},
        LaunchWarningCase{"ApplicationOptionsAsArguments", "router=r:1\nconf=c.properties",
                          "router=-Debug\nconf=-clientId", std::nullopt, ""},
        LaunchWarningCase{"BlankInsideConf", "conf=c.properties",
                          "conf=c.properties x ; the file", Code::BlankInArgument,
                          "2 arguments"},
        LaunchWarningCase{"EmptyMainClass", "mainclass=com.example.client.Main", "mainclass=",
                          Code::MainClassEmpty, "no class to run", 2},
        LaunchWarningCase{"BlankMainClass", "mainclass=com.example.client.Main", "mainclass=  ",
                          Code::MainClassEmpty, "no class to run", 2},
        LaunchWarningCase{"EmptyJavaw", "javaw=jre\\bin\\javaw", "javaw=",
                          Code::EmptyProgram, "no program is started", 2},
        LaunchWarningCase{"MissingClassPathFile", "soap=soap.jar", "soap=soap2.jar",
                          Code::ClassPathEntryMissing, "(soap2.jar) is not there"},
        LaunchWarningCase{"MissingLastClassPathFile", "activation=act.jar",
                          "activation=activation.jar", Code::ClassPathEntryMissing,
                          "\"activation\" (activation.jar) is not there"},
        // The class path and the main class as Java will see them.
        LaunchWarningCase{"ZeroByteJar", "mail=mail.jar", "mail=empty.jar",
                          Code::ClassPathEntryNotAJar, "zero bytes"},
        LaunchWarningCase{"WildcardClassPath", "soap=soap.jar", "soap=lib\\*", std::nullopt, ""},
        LaunchWarningCase{"EmptyWildcard", "soap=soap.jar", "soap=nothing\\*",
                          Code::ClassPathWildcardEmpty, "there is none"},
        LaunchWarningCase{"QuotedEntryArrivesWhole", "soap=soap.jar", "soap=\"soap.jar\"",
                          std::nullopt, ""},
        LaunchWarningCase{"MainClassNotFound", "mainclass=com.example.client.Main",
                          "mainclass=com.example.Main", Code::MainClassNotFound,
                          "near names: com.example.client.Main (in client.jar), com.example.other.Main", 2},
        LaunchWarningCase{"MainClassOtherCase", "mainclass=com.example.client.Main",
                          "mainclass=com.example.client.main", Code::MainClassNotFound,
                          "com.example.client.Main (in client.jar)", 2},
        LaunchWarningCase{"MissingKey", "router=r:1\n", "", Code::SettingNotSet,
                          "\"router\" is not set"},
        // A batch file runs through cmd.exe, which acts on & | < > ^ %.
        LaunchWarningCase{"BatchProgram", "router=r:1\nconf=c.properties\njavaw=jre\\bin\\javaw",
                          "router=x&type>inj.txt\nconf=c.properties\njavaw=.\\run.BAT", Code::BatchProgram,
                          "cmd.exe acts on & > in the parameters (in \"router\")"},
        LaunchWarningCase{"BatchProgramQuietParameters", "javaw=jre\\bin\\javaw",
                          "javaw=.\\start.cmd", Code::BatchProgram,
                          "none of & | < > ^ %"},
        // What the launcher hands over is in the ANSI code page.
        LaunchWarningCase{"Utf8InValue", "router=r:1", "router=Jos\xC3\xA9", Code::Utf8InValue,
                          "\"Jos\xE9\" reaches the Java runtime as the ANSI code page reads its "
                          "bytes, under Windows-1252 \"Jos\xC3\xA9\""},
        LaunchWarningCase{"AnsiInValue", "router=r:1", "router=Jos\xE9", std::nullopt, ""},
        // The program the shell would start.
        LaunchWarningCase{"ProgramWithOptions", "javaw=jre\\bin\\javaw",
                          "javaw=jre\\bin\\javaw -Xmx1g", Code::ProgramNotFound,
                          "holds a program and nothing else", 2},
        LaunchWarningCase{"ProgramIsAFolder", "javaw=jre\\bin\\javaw", "javaw=jre\\bin",
                          Code::ProgramNotFound, "names a folder", 2},
        LaunchWarningCase{"ProgramNowhere", "javaw=jre\\bin\\javaw", "javaw=nothere.exe",
                          Code::ProgramNotFound, "finds no nothere.exe", 2},
        LaunchWarningCase{"ProgramQuotedWhole", "javaw=jre\\bin\\javaw",
                          "javaw=\"jre\\bin\\javaw\"", std::nullopt, ""},
        LaunchWarningCase{"ProgramInOtherLetterCase", "javaw=jre\\bin\\javaw",
                          "javaw=JRE\\BIN\\javaw", std::nullopt, ""},
        LaunchWarningCase{"BatchProgramQuotedWhole", "javaw=jre\\bin\\javaw",
                          "javaw=\".\\run.BAT\"", Code::BatchProgram, "names a batch file"},
        LaunchWarningCase{"MainClassWildcard", "mainclass=com.example.client.Main",
                          "mainclass=com.example.*", Code::MainClassNotFound,
                          "the main class com.example.* is in no class-path entry", 2},
        // Near cases: the same characters mean nothing to javaw itself, and
        // blanks around a word only widen the gaps between words.
        LaunchWarningCase{"SpecialsForJavaw", "router=r:1", "router=x&y>z%p%",
                          std::nullopt, ""},
        LaunchWarningCase{"BlanksAroundRouter", "router=r:1", "router= r:1 ; note",
                          std::nullopt, ""},
        // Near misses of the rules, each with the exact line that mends it.
        LaunchWarningCase{"HeaderWithComment", "[Config]", "[Config] ; main", Code::HeaderNearMiss,
                          "the comment after it", 2, Code::NoConfigSection},
        // Above the real [Config], written as the header it would hide it.
        LaunchWarningCase{"HeaderNearMissAboveConfig", "[Config]",
                          "[Config] ; old\nclient=old.jar\n[Config]", Code::HeaderNearMiss,
                          "the comment after it"},
        LaunchWarningCase{"HeaderNearMissBelowConfig", "soap=soap.jar",
                          "soap=soap.jar\n[ Config ]", Code::HeaderNearMiss, "the blanks count", 2},
        LaunchWarningCase{"ByteOrderMark", "[Config]", "\xEF\xBB\xBF[Config]", Code::HeaderNearMiss,
                          "byte-order mark", 2, Code::NoConfigSection},
        LaunchWarningCase{"BlanksAroundKey", "client=client.jar", "client = client.jar",
                          Code::KeyNearMiss, "blanks and tabs around a key count", 2,
                          Code::MainClassNotFound},
        LaunchWarningCase{"MisspelledKey", "client=client.jar", "clinet=client.jar",
                          Code::KeyNearMiss, "a misspelling", 2, Code::MainClassNotFound},
        LaunchWarningCase{"RepeatedKey", "soap=soap.jar", "soap=soap.jar\nsoap=x.jar",
                          Code::RepeatedKey, "only the first (line 4) is read"},
        LaunchWarningCase{"EntryBeforeHeader", "[Config]\nclient=client.jar",
                          "client=client.jar\n[Config]", Code::EntryBeforeHeader,
                          "never read", 2, Code::MainClassNotFound},
        LaunchWarningCase{"ClassPathKeysLeftOut", "mail=mail.jar\nactivation=act.jar\n", "",
                          Code::SettingLeftEmpty, "\"mail\", \"activation\" are not set", 0},
        LaunchWarningCase{"QuotedClassPathWithBlank", "soap=soap.jar", "soap=\"so ap.jar\"",
                          Code::QuoteInValue, "holds a double quote", 2,
                          Code::ClassPathEntryMissing},
        LaunchWarningCase{"MisspelledJar", "soap=soap.jar", "soap=sopa.jar",
                          Code::ClassPathEntryMissing, "beside it: soap.jar"},
        LaunchWarningCase{"JarPatternInClassPath", "soap=soap.jar", "soap=lib\\*.jar",
                          Code::ClassPathEntryMissing, "Java expands only a lone *"},
        LaunchWarningCase{"MissingFolderOfEntry", "soap=soap.jar", "soap=libs\\soap.jar",
                          Code::ClassPathEntryMissing, "its folder libs is missing"},
        LaunchWarningCase{"FolderOfJars", "soap=soap.jar", "soap=lib",
                          Code::ClassPathFolderOfJars, "Java searches the folder for classes"},
        LaunchWarningCase{"MissingWildcardFolder", "soap=soap.jar", "soap=gone\\*",
                          Code::ClassPathWildcardEmpty, "the folder gone\\ is missing"},
        LaunchWarningCase{"MainClassTypo", "mainclass=com.example.client.Main",
                          "mainclass=com.example.client.Mian", Code::MainClassNotFound,
                          "near names: com.example.client.Main (in client.jar)", 2},
        LaunchWarningCase{"MainClassFileName", "mainclass=com.example.client.Main",
                          "mainclass=com.example.client.Main.class", Code::MainClassNotFound,
                          "near names: com.example.client.Main (in client.jar)", 2}),
    [](const auto& info) { return info.param.name; });

// A superclass that is in no entry but at hand in a jar below the folder:
// the fix puts that jar in the empty setting, and made, the start is whole.
// The walk's facts in the report's words: each way the runtime refuses a
// copy, and each bound that stopped the walk.
TEST(CheckLaunch, TheWalksFactsInWords) {
  DamagedClass unreadable{"a/B", "a/Main", "a.jar", RefusedCopy::Unreadable, "its data is short"};
  DamagedClass other{"a/B", "a/Main", "a.jar", RefusedCopy::DeclaresAnother, "a/C"};
  DamagedClass newer{"a/B", "a/Main", "a.jar", RefusedCopy::NewerThanRuntime, "", 65, 0, 17};
  DamagedClass invalid{"a/B", "a/Main", "a.jar", RefusedCopy::InvalidVersion, "", 61, 1, 0};
  EXPECT_EQ(DescribeDamaged(unreadable), "its data is short");
  EXPECT_EQ(DescribeDamaged(other), "it declares a.C instead");
  EXPECT_EQ(DescribeDamaged(newer), "it is compiled for Java 21, newer than the runtime's Java 17");
  EXPECT_EQ(DescribeDamaged(invalid), "it is one whose class file version 61.1 is invalid");
  Dependencies d;
  const std::pair<WalkBound, const char*> bounds[] = {
      {WalkBound::ClassesWalked, "the walk read 3 class files and went no further"},
      {WalkBound::ClassesReached, "the walk reached 3 classes and kept no more"},
      {WalkBound::PlacesNotLookedAt, "places on the class path could not be looked at"},
  };
  for (const auto& [bound, says] : bounds) {
    d.bound = bound;
    d.boundAt = 3;
    EXPECT_EQ(DescribeWalkBound(d), says);
  }
}

TEST(CheckLaunch, ASuperclassAtHandIsPutOnTheClassPath) {
  ScratchDirectory dir;
  std::string chain = std::string(BRINDOKA_TEST_JARS) + "/chain/com/example/chain/";
  std::filesystem::create_directories(dir.File("app/com/example/chain"));
  for (const char* name : {"Main", "Base3", "Base2", "Api", "Widget"}) {
    std::filesystem::copy_file(chain + name + ".class",
                               dir.File(std::string("app/com/example/chain/") + name + ".class"));
  }
  std::ifstream in(chain + "Base1.class", std::ios::binary);
  std::string base1((std::istreambuf_iterator<char>(in)), {});
  std::filesystem::create_directories(dir.File("lib"));
  dir.Write("lib/base.jar", testing::Archive({{"com/example/chain/Base1.class", base1, true}}));
  std::string settings =
      "[Config]\nclient=app\nlib=\nmainclass=com.example.chain.Main\nrouter=r\nconf=c\n";
  LaunchReport report = CheckLaunch(dir.Write("Brindoka.Ini", settings), dir.Path(), "", true);
  ASSERT_EQ(report.findings.Count(Code::SuperclassNotFound), 1u);
  const Finding& finding = *std::find_if(
      report.findings.Kept().begin(), report.findings.Kept().end(),
      [](const Finding& f) { return f.code == Code::SuperclassNotFound; });
  EXPECT_NE(finding.message.find("com.example.chain.Base1 is at hand in lib\\base.jar"),
            std::string::npos) << finding.message;
  EXPECT_EQ(finding.fix, "write line 3 as lib=lib\\base.jar");
  LaunchReport mended = CheckLaunch(dir.Write("Brindoka.Ini", Edited(settings, finding.edits)),
                                    dir.Path(), "", true);
  EXPECT_EQ(mended.findings.Count(Severity::Error), 0u) << Edited(settings, finding.edits);
  EXPECT_TRUE(mended.mainClass.found);
}

}  // namespace
}  // namespace brindoka
