#include "check/launch_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/scratch_files.h"

namespace brindoka {
namespace {

using testing::ScratchDirectory;

// A complete, clean settings file whose class path exists in the folder.
const char kClean[] =
    "[Config]\nclient=client.jar\nlib=lib\\common.jar\nsoap=soap.jar\nxerces=x.jar\n"
    "mail=mail.jar\nactivation=act.jar\nmainclass=com.example.Main\nrouter=r:1\n"
    "conf=c.properties\n";

LaunchReport Check(const std::string& settings) {
  ScratchDirectory dir;
  for (const char* jar : {"client.jar", "soap.jar", "x.jar", "mail.jar", "act.jar"}) {
    dir.Write(jar, "");
  }
  std::filesystem::create_directory(dir.File("lib"));
  dir.Write("lib/common.jar", "");
  return CheckLaunch(dir.Write("Brindoka.Ini", settings), dir.Path());
}

TEST(CheckLaunch, CleanFileGivesTheCommandAndNoWarning) {
  LaunchReport report = Check(kClean);
  EXPECT_TRUE(report.warnings.Empty()) << report.warnings.Kept()[0].message;
  EXPECT_EQ(report.ExitStatus(), 0);
  EXPECT_EQ(report.program, "javaw");
  EXPECT_EQ(report.parameters,
            "-classpath \"client.jar;lib\\common.jar;soap.jar;x.jar;mail.jar;act.jar\" "
            "com.example.Main r:1 c.properties");
  EXPECT_EQ(report.arguments.size(), 5u);
  EXPECT_EQ(report.settings[0].key, "client");
  EXPECT_EQ(report.settings[0].line, 2u);
  EXPECT_EQ(report.settings[9].line, 0u);  // javaw: the default
}

TEST(CheckLaunch, NoFileTakesEveryDefault) {
  ScratchDirectory dir;
  LaunchReport report = CheckLaunch(dir.File("Brindoka.Ini"), dir.Path());
  EXPECT_FALSE(report.found);
  EXPECT_EQ(report.ExitStatus(), 2);
  EXPECT_EQ(report.parameters, "-classpath \";;;;;\"   ");
  EXPECT_TRUE(report.warnings.Empty());  // no near misses in a file that is not there
}

struct LaunchWarningCase {
  const char* name;
  std::string replace;  // a line of the clean file
  std::string with;
  const char* code;     // none: the change must give no warning
  const char* says;
};

class LaunchWarningTest : public ::testing::TestWithParam<LaunchWarningCase> {};

TEST_P(LaunchWarningTest, IsReported) {
  const LaunchWarningCase& c = GetParam();
  std::string settings = kClean;
  std::size_t at = settings.find(c.replace);
  ASSERT_NE(at, std::string::npos);
  settings.replace(at, c.replace.size(), c.with);
  LaunchReport report = Check(settings);
  const std::vector<Warning>& warnings = report.warnings.Kept();
  if (c.code == nullptr) {
    EXPECT_TRUE(warnings.empty()) << warnings[0].message;
    EXPECT_EQ(report.ExitStatus(), 0);
    return;
  }
  ASSERT_EQ(warnings.size(), 1u) << (warnings.empty() ? "none" : warnings[1].message);
  EXPECT_EQ(warnings[0].code, c.code);
  EXPECT_NE(warnings[0].message.find(c.says), std::string::npos) << warnings[0].message;
  EXPECT_EQ(report.ExitStatus(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LaunchWarningTest,
    ::testing::Values(
        LaunchWarningCase{"QuoteInValue", "router=r:1", "router=\"r:1\"", "quote-in-value",
                          "double quote"},
        LaunchWarningCase{"BlankInMainClass", "mainclass=com.example.Main",
                          "mainclass=com.example.Main -Xmx1g", "blank-in-argument",
                          "several arguments"},
        LaunchWarningCase{"BlankInsideRouter", "router=r:1", "router=r 1", "blank-in-argument",
                          "\"router\" holds a blank"},
        LaunchWarningCase{"BlankInsideConf", "conf=c.properties",
                          "conf=c.properties x ; the file", "blank-in-argument",
                          "several arguments"},
        LaunchWarningCase{"EmptyMainClass", "mainclass=com.example.Main", "mainclass=",
                          "main-class-empty", "no class to run"},
        LaunchWarningCase{"EmptyJavaw", "conf=c.properties", "conf=c.properties\njavaw=",
                          "empty-program", "no program is started"},
        LaunchWarningCase{"MissingClassPathFile", "soap=soap.jar", "soap=soap2.jar",
                          "class-path-entry-missing", "names soap2.jar"},
        LaunchWarningCase{"MissingLastClassPathFile", "activation=act.jar",
                          "activation=activation.jar", "class-path-entry-missing",
                          "\"activation\" names activation.jar"},
        LaunchWarningCase{"MissingKey", "router=r:1\n", "", "setting-not-set",
                          "\"router\" is not set"},
        // A batch file runs through cmd.exe, which acts on & | < > ^ %.
        LaunchWarningCase{"BatchProgram", "router=r:1",
                          "router=x&type>inj.txt\njavaw=run.BAT", "batch-program",
                          "cmd.exe acts on & > in the parameters (in \"router\")"},
        LaunchWarningCase{"BatchProgramQuietParameters", "conf=c.properties",
                          "conf=c.properties\njavaw=C:\\app\\start.cmd", "batch-program",
                          "none of & | < > ^ %"},
        // Near cases: the same characters mean nothing to javaw itself, and
        // blanks around a word only widen the gaps between words.
        LaunchWarningCase{"SpecialsForJavaw", "router=r:1", "router=x&y>z%p%",
                          nullptr, ""},
        LaunchWarningCase{"BlanksAroundRouter", "router=r:1", "router= r:1 ; note",
                          nullptr, ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace brindoka
