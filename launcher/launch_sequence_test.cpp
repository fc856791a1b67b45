/*
 * Tests how the launcher builds its Java command from a settings file, and its whole run. The
 * parameterised suite writes a settings file into a scratch directory, or leaves none. It composes
 * the command and compares the program name and parameter text with expected strings. Other tests
 * check that each setting lands in its own string and that GrowableText stays failed once a size
 * is refused. They also check that RunLaunchSequence reads from the current directory, which
 * InDirectory switches to for the test's length. The out-of-memory suite counts one run's
 * allocations, then fails each in turn, recording through the global Started what the start
 * operation received.
 */
#include "launcher/launch_sequence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/allocation_faults.h"
#include "tests/support/scratch_files.h"
#include "tests/support/worked_example.h"

namespace brindoka {
namespace {

using testing::AllocationFaults;
using testing::ScratchDirectory;
using testing::kDefaultParameters;
using testing::kWorkedExample;
using testing::kWorkedParameters;


struct ComposeCase {
  const char* name;
  std::string file;  // empty: no file at all
  std::string program;
  std::string parameters;
};

class ComposeTest : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeTest, ComposesTheCommand) {
  const ComposeCase& c = GetParam();
  ScratchDirectory dir;
  // With no file text, File only names the path and nothing is written, so the read finds no file
  // and every setting takes its default.
  std::string path = c.file.empty() ? dir.File("Brindoka.Ini")
                                    : dir.Write("Brindoka.Ini", c.file);
  LaunchCommand command;
  ASSERT_TRUE(ComposeLaunchCommand(path.c_str(), &command));
  EXPECT_EQ(command.Program(), c.program);
  EXPECT_EQ(command.parameters.CStr(), c.parameters);
}

// Shows that values go into the command whole. It is also the javaw value in the out-of-memory
// test, where a started run must carry it as the program name.
const std::string kLong(200, 'x');

// In LookupPitfalls, client= before [Config] is outside the section and "lib =" does not match
// lib, so both are empty. soap keeps only c.jar. After the [e] line, xerces is no longer in
// Config: the class path is ";;c.jar;;;" and the three empty words leave three blanks.
INSTANTIATE_TEST_SUITE_P(
    Files, ComposeTest,
    ::testing::Values(
        ComposeCase{"WorkedExample", kWorkedExample, "javaw", kWorkedParameters},
        ComposeCase{"NoFile", "", "javaw", kDefaultParameters},
        ComposeCase{"NoConfigSection", "[Other]\nclient=a.jar\njavaw=x\n", "javaw",
                    kDefaultParameters},
        ComposeCase{"CustomJavaw", "[Config]\njavaw=jre\\bin\\javaw.exe\n",
                    "jre\\bin\\javaw.exe", kDefaultParameters},
        // The default applies only when the key is missing.
        ComposeCase{"EmptyJavaw", "[Config]\njavaw=\n", "", kDefaultParameters},
        ComposeCase{"ValuesInsertedUnchanged",
                    "[Config]\nclient= my app.jar \nmainclass=a b\n"
                    "router=\"q\"\nconf=C:\\x\\\n",
                    "javaw", "-classpath \" my app.jar ;;;;;\" a b \"q\" C:\\x\\"},
        ComposeCase{"LongValuesWhole",
                    "[Config]\nclient=" + kLong + "\nconf=" + kLong + "\n", "javaw",
                    "-classpath \"" + kLong + ";;;;;\"   " + kLong},
        ComposeCase{"LookupPitfalls",
                    "client=early.jar\n[Config]\nlib =b.jar\nsoap=c.jar;x\n"
                    "mail=[e]\nxerces=d.jar\n",
                    "javaw", "-classpath \";;c.jar;;;\"   "}),
    [](const auto& info) { return info.param.name; });

TEST(ComposeLaunchCommand, TakesEachSettingIntoItsOwnString) {
  ScratchDirectory dir;
  std::string path = dir.Write("Brindoka.Ini", kWorkedExample);
  LaunchCommand command;
  ASSERT_TRUE(ComposeLaunchCommand(path.c_str(), &command));
  std::vector<std::string> expected = {"a.jar", "b.jar", "c.jar", "d.jar", "e.jar",
                                       "f.jar", "Cf",    "Main",  "Rt",    "javaw"};
  std::vector<std::string> settings;
  for (const GrowableText& setting : command.settings) {
    settings.push_back(setting.CStr());
  }
  EXPECT_EQ(settings, expected);
}

// Once an append is refused, later appends are ignored and the text stays at its last whole value.
TEST(GrowableText, FailsForGoodOnASizeItCannotHold) {
  GrowableText text;
  text.Append("abc");
  text.Append("", SIZE_MAX - 1);  // never copied: the size is refused first
  EXPECT_TRUE(text.Failed());
  text.Append("d");
  EXPECT_TRUE(text.Failed());
  EXPECT_STREQ(text.CStr(), "abc");
}

// Runs the sequence in a directory of its own and records what it started.
struct Started {
  int calls = 0;
  std::string program;
  std::string parameters;
};
// A global, because StartProgram is a plain function pointer and cannot carry state of its own.
Started started;

void Record(const char* program, const char* parameters) {
  ++started.calls;
  started.program = program;
  started.parameters = parameters;
}

// Restores the previous working directory in its destructor, so a failing assertion still leaves
// later tests in the directory they expect.
class InDirectory {
 public:
  explicit InDirectory(const std::string& path)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~InDirectory() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

TEST(RunLaunchSequence, StartsTheCommandFromTheCurrentDirectory) {
  ScratchDirectory dir;
  dir.Write("Brindoka.Ini", kWorkedExample);
  InDirectory cwd(dir.Path());
  started = {};
  EXPECT_EQ(RunLaunchSequence(&Record), 0);
  EXPECT_EQ(started.calls, 1);
  EXPECT_EQ(started.program, "javaw");
  EXPECT_EQ(started.parameters, kWorkedParameters);
}

// Memory running out at any allocation of the run, whether it stays out or
// only one request fails: the run still returns 0 and either starts the
// whole command or nothing, and leaves the settings file closed.
class OutOfMemoryTest : public ::testing::TestWithParam<testing::FaultModel> {};

TEST_P(OutOfMemoryTest, StartsTheWholeCommandOrNothing) {
  ScratchDirectory dir;
  // The appended javaw line gives a started run the program name kLong instead of the default.
  std::string path = dir.Write(
      "Brindoka.Ini", std::string(kWorkedExample) + "javaw=" + kLong + "\n");
  InDirectory cwd(dir.Path());
  long total;
  {
    // A run with no faults counts every allocation, so the loop below can fail each one in turn.
    AllocationFaults counting;
    RunLaunchSequence([](const char*, const char*) {});
    total = counting.Count();
  }
  ASSERT_GT(total, 10);
  long startedRuns = 0;
  // Runs once per allocation index from 1 to total, failing that allocation (and, under
  // FromThenOn, every later one).
  for (long failing = 1; failing <= total; ++failing) {
    started = {};
    int exitCode;
    {
      AllocationFaults faults(failing, GetParam());
      exitCode = RunLaunchSequence(&Record);
    }
    EXPECT_EQ(exitCode, 0);
    EXPECT_LE(started.calls, 1);
    if (started.calls == 1) {
      ++startedRuns;
      EXPECT_EQ(started.program, kLong) << "allocation " << failing << " of " << total;
      EXPECT_EQ(started.parameters, kWorkedParameters) << "allocation " << failing;
    }
    // The settings document must be closed by the end of the run, whichever allocation failed.
    EXPECT_FALSE(testing::FileIsOpen(path)) << "allocation " << failing;
  }
  // Every allocation of the run is needed: none can fail unnoticed.
  EXPECT_EQ(startedRuns, 0);
}

INSTANTIATE_TEST_SUITE_P(Models, OutOfMemoryTest,
                         ::testing::Values(testing::FaultModel::FromThenOn,
                                           testing::FaultModel::OnlyThatOne),
                         [](const auto& info) {
                           // Gives each instance a readable test name instead of its index.
                           return info.param == testing::FaultModel::FromThenOn
                                      ? "FromThenOn"
                                      : "OnlyThatOne";
                         });

// The first allocation of a run is the document's first block of lines:
// running out there must not turn into a run with every default.
TEST(RunLaunchSequence, StartsNothingWhenReadingRunsOutOfMemory) {
  ScratchDirectory dir;
  dir.Write("Brindoka.Ini", kWorkedExample);
  InDirectory cwd(dir.Path());
  started = {};
  {
    // Only the run's first allocation fails; every later one succeeds.
    AllocationFaults faults(1, testing::FaultModel::OnlyThatOne);
    RunLaunchSequence(&Record);
  }
  EXPECT_EQ(started.calls, 0);
}

}  // namespace
}  // namespace brindoka
