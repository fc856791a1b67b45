// Feeds arbitrary bytes to brindoka-check as a settings file and checks that
// its one snapshot agrees with the launcher's own reading, that every record
// is traced to a line in order, and that findings stay few of each kind.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "check/rules/launch_check.h"
#include "check/rules/settings_check.h"
#include "fuzz/fuzz_support.h"
#include "ini/ini_document.h"
#include "launcher/launch_sequence.h"

namespace {

using namespace brindoka;
using fuzzing::FilePath;
using fuzzing::Require;
using fuzzing::WriteFile;

std::vector<std::string> Texts(const IniDocument& document) {
  std::vector<std::string> texts;
  for (const IniLine* line = document.FirstLine(); line; line = line->next) {
    texts.push_back(line->text);
  }
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteFile(data, size);
  IniDocument launcherView;
  Require(launcherView.Read(FilePath().c_str()) == 1, "an existing file reads");

  CheckedSettingsFile file;
  Require(file.Read(FilePath()), "the check reads the file");
  Require(Texts(file.Document()) == Texts(launcherView), "the snapshot reads as the file");

  std::vector<const IniLine*> records;
  for (const IniLine* line = file.Document().FirstLine(); line; line = line->next) {
    records.push_back(line);
  }
  std::size_t lineFeeds = std::count(data, data + size, '\n');
  std::size_t previous = 1;
  for (std::size_t line : file.LinesOf(records)) {
    Require(line >= previous && line <= lineFeeds + 1, "records lie on lines in order");
    previous = line;
  }

  LaunchReport report = CheckLaunch(FilePath(), "/tmp");
  std::map<Code, std::size_t> kept;
  for (const Finding& w : report.findings.Kept()) {
    Require(!w.message.empty() && !w.fix.empty(), "findings are whole");
    Require(++kept[w.code] <= kFindingsKeptPerCode, "few findings of each kind are kept");
    Require(report.findings.Count(w.code) >= kept[w.code], "every finding is counted");
  }
  Require(report.settings.size() == kSettingCount, "every setting is reported");
  return 0;
}
