#include "check/launch_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "check/console_window.h"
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
  ScratchDirectory dir;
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
  dir.Write("jre/release", "IMPLEMENTOR=\"Brindoka Test\"\nJAVA_VERSION=\"17.0.2\"\n");
  dir.Write("jre8/release", "JAVA_VERSION=\"1.8.0_381\"\r\nIMPLEMENTOR=\"Old Vendor\"\r\n");
  std::filesystem::copy_file(jars + "/app17.jar", dir.File("new.jar"));
  for (const char* program : {"jre/bin/javaw", "jre/bin/javaw.exe", "jre8/bin/javaw",
                              "jre8/bin/javaw.exe", "run.BAT", "start.cmd"}) {
    dir.Write(program, "");
    std::filesystem::permissions(dir.File(program), std::filesystem::perms::owner_all);
  }
  return CheckLaunch(dir.Write("Brindoka.Ini", settings), dir.Path());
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
  EXPECT_EQ(finding.code, "main-class-needs-newer-java");
  EXPECT_NE(finding.message.find("compiled for Java 17, but the runtime is Java 8 (1.8.0_381)"),
            std::string::npos) << finding.message;
  EXPECT_NE(finding.fix.find("--release 8"), std::string::npos);
  EXPECT_EQ(report.ExitStatus(), 2);
}

// Double-clicked, the tool is alone on a console of its own: it waits. From a
// command prompt (two processes) or redirected, it never does.
TEST(ConsoleWindow, WaitsOnlyWhenTheWindowIsItsOwn) {
  EXPECT_TRUE(WaitsBeforeClosing(1, true));
  EXPECT_FALSE(WaitsBeforeClosing(2, true));
  EXPECT_FALSE(WaitsBeforeClosing(3, true));
  EXPECT_FALSE(WaitsBeforeClosing(1, false));
  EXPECT_FALSE(WaitsBeforeClosing(0, false));  // no console at all
}

TEST(JavaRuntime, FeatureReleaseOfEachVersionForm) {
  EXPECT_EQ(FeatureRelease("1.8.0_381"), 8);
  EXPECT_EQ(FeatureRelease("17.0.2"), 17);
  EXPECT_EQ(FeatureRelease("21"), 21);
  EXPECT_EQ(FeatureRelease(""), 0);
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
  EXPECT_EQ(report.findings.Kept()[0].code, "no-settings-file");
  EXPECT_EQ(report.findings.Kept()[0].severity, Severity::Error);
}

struct LaunchWarningCase {
  const char* name;
  std::string replace;  // a line of the clean file
  std::string with;
  const char* code;     // none: the change must give no finding
  const char* says;
  int status = 1;       // 2: an error, the application will not start
  const char* also = nullptr;  // a second finding that comes with it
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
  if (c.code == nullptr) {
    EXPECT_TRUE(warnings.empty()) << warnings[0].message;
    EXPECT_EQ(report.ExitStatus(), 0);
    return;
  }
  ASSERT_EQ(warnings.size(), c.also ? 2u : 1u) << warnings[0].message;
  const Finding* finding = nullptr;
  for (const Finding& f : warnings) {
    if (f.code == c.code) finding = &f;
    if (f.code != c.code) {
      EXPECT_STREQ(f.code.c_str(), c.also);
    }
  }
  ASSERT_NE(finding, nullptr) << warnings[0].code;
  EXPECT_NE(finding->message.find(c.says), std::string::npos) << finding->message;
  EXPECT_EQ(report.ExitStatus(), c.status);
  EXPECT_EQ(finding->severity, c.status == 2 ? Severity::Error : Severity::Warning);
}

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
        // Near cases: the same characters mean nothing to javaw itself, and
        // blanks around a word only widen the gaps between words.
        LaunchWarningCase{"SpecialsForJavaw", "router=r:1", "router=x&y>z%p%",
                          nullptr, ""},
        LaunchWarningCase{"BlanksAroundRouter", "router=r:1", "router= r:1 ; note",
                          nullptr, ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace brindoka
