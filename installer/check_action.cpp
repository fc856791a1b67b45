// The Windows Installer package's check: a deferred custom action, run
// after the files and the settings are in place, that starts the installed
// brindoka-check.exe --folder-only --json on the install folder and writes
// what its report says (the verdict, the codes, each finding and its fix)
// into the installer's log. The JSON report is read, never the text, whose
// wording may change; its schema is the check's stable promise. When the application would not start (exit status 2)
// the action fails, and Windows Installer rolls the install or upgrade
// back; anything else (warnings, a check that cannot run or does not end)
// lets it go on, said in the log. The property SKIPCHECK=1 leaves the
// action out (the package's condition).
//
// CustomActionData: the install folder, with its trailing backslash.
// This is its own small program, a DLL in the package's Binary table; it
// uses nothing of the check but its command line and its JSON report.
#include <windows.h>
#include <msi.h>
#include <msiquery.h>

#include <nlohmann/json.hpp>
#include <string>

namespace {

constexpr DWORD kMostWaitMilliseconds = 5 * 60 * 1000;
constexpr DWORD kPollMilliseconds = 100;
constexpr std::size_t kMostOutputBytes = 4 * 1024 * 1024;
constexpr DWORD kWillNotStart = 2;

// A line for the log, as the action's data (the package's ActionText
// template for this action, "[1]", puts it in the log and the progress
// text); the line goes in a field, so brackets in it are text.
void Log(MSIHANDLE install, const std::string& line) {
  PMSIHANDLE record = MsiCreateRecord(1);
  MsiRecordSetStringA(record, 1, ("brindoka-check: " + line).c_str());
  MsiProcessMessage(install, INSTALLMESSAGE_ACTIONDATA, record);
}

std::string Property(MSIHANDLE install, const char* name) {
  char small[1];
  DWORD size = 0;
  if (MsiGetPropertyA(install, name, small, &size) != ERROR_MORE_DATA) return "";
  std::string value(size + 1, '\0');
  size = static_cast<DWORD>(value.size());
  if (MsiGetPropertyA(install, name, &value[0], &size) != ERROR_SUCCESS) return "";
  value.resize(size);
  return value;
}

// The check's output (bounded) and exit status; false when it could not be
// started or did not end in time.
bool RunCheck(const std::string& commandLine, std::string* output, DWORD* status,
              std::string* why) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  if (!CreatePipe(&read, &write, &inherit, 0)) {
    *why = "no pipe for its output";
    return false;
  }
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA start = {};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdOutput = write;
  start.hStdError = write;
  start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process = {};
  std::string line = commandLine;
  BOOL started = CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                nullptr, nullptr, &start, &process);
  CloseHandle(write);
  if (!started) {
    CloseHandle(read);
    *why = "it could not be started (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  // Its output is taken as it comes, so that a check that hangs without
  // ending its output cannot hold the install beyond the limit.
  auto drain = [&](bool toTheEnd) {
    char buffer[4096];
    DWORD available = 0, got = 0;
    while ((toTheEnd || (PeekNamedPipe(read, nullptr, 0, nullptr, &available, nullptr) &&
                         available > 0)) &&
           ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got > 0) {
      if (output->size() < kMostOutputBytes) output->append(buffer, got);
    }
  };
  bool ended = false;
  for (DWORD waited = 0; waited < kMostWaitMilliseconds; waited += kPollMilliseconds) {
    drain(false);
    if (WaitForSingleObject(process.hProcess, kPollMilliseconds) == WAIT_OBJECT_0) {
      ended = true;
      drain(true);  // it has ended: its end of the pipe is closed
      break;
    }
  }
  CloseHandle(read);
  if (!ended) {
    TerminateProcess(process.hProcess, 1);
    *why = "it did not end within " + std::to_string(kMostWaitMilliseconds / 1000) + " s";
  } else {
    GetExitCodeProcess(process.hProcess, status);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return ended;
}

// A text member of the report; empty when it is not one.
std::string Text(const nlohmann::json& object, const char* name) {
  auto member = object.find(name);
  return member != object.end() && member->is_string() ? member->get<std::string>() : "";
}

// The report's head: the verdict, the codes, and each finding with its fix;
// the launch step by step stays out of the log. False when the output is
// no report.
bool LogReport(MSIHANDLE install, const std::string& output) {
  nlohmann::json report = nlohmann::json::parse(output, nullptr, false);
  if (!report.is_object()) return false;
  Log(install, Text(report, "verdictText"));
  Log(install, Text(report, "summary"));
  auto findings = report.find("findings");
  if (findings == report.end() || !findings->is_array()) return true;
  for (const nlohmann::json& finding : *findings) {
    if (!finding.is_object()) continue;
    auto line = finding.find("line");
    std::string where = line != finding.end() && line->is_number_unsigned() && *line != 0
                            ? "line " + std::to_string(line->get<unsigned long long>()) + ": "
                            : "";
    Log(install, where + Text(finding, "severity") + " " + Text(finding, "code") + ": " +
                     Text(finding, "message"));
    Log(install, "  fix: " + Text(finding, "fix"));
  }
  return true;
}

}  // namespace

extern "C" UINT __stdcall CheckInstallFolder(MSIHANDLE install) {
  std::string folder = Property(install, "CustomActionData");
  if (folder.empty()) {
    Log(install, "no install folder was handed to the check; it was not run");
    return ERROR_SUCCESS;
  }
  std::string bare = folder;
  if (bare.size() > 3 && bare.back() == '\\') bare.pop_back();
  std::string command =
      "\"" + folder + "brindoka-check.exe\" --folder-only --json \"" + bare + "\"";
  Log(install, "checking the install folder: " + command);
  std::string output, why;
  DWORD status = 0;
  if (!RunCheck(command, &output, &status, &why)) {
    Log(install, "the check was not judged: " + why + "; the install goes on");
    return ERROR_SUCCESS;
  }
  if (!LogReport(install, output)) Log(install, "its output was no report: " + output.substr(0, 200));
  if (status != kWillNotStart) return ERROR_SUCCESS;
  Log(install, "the application would not start from this folder, so the install is rolled back; "
               "mend what the findings above name, or install with SKIPCHECK=1 to install it "
               "all the same");
  return ERROR_INSTALL_FAILURE;
}
