// Peak memory of Brindoka.exe and brindoka-check.exe on the same large
// settings files, as 32-bit Windows programs: the check must stay within
// about twice the launcher's peak. Run in a folder of its own; the recorder
// stands in for javaw there.
//   windows_memory_peaks LAUNCHER CHECK RECORDER [--quick]
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/settings_fixture.h"

namespace {

// Runs the command to its end; its peak working set in KiB. The peak is
// asked for while the program runs (Wine tells nothing of an ended one); the
// figure only grows, so the last answer holds.
long PeakKilobytes(const std::string& command) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
  PROCESS_INFORMATION process{};
  std::string line = command;
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "cannot start %s\n", command.c_str());
    ExitProcess(1);
  }
  SIZE_T peak = 0;
  do {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(process.hProcess, &counters, sizeof counters) &&
        counters.PeakWorkingSetSize > peak) {
      peak = counters.PeakWorkingSetSize;
    }
  } while (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(startup.hStdOutput);
  return static_cast<long>(peak / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: windows_memory_peaks LAUNCHER CHECK RECORDER [--quick]\n");
    return 2;
  }
  bool quick = argc > 4 && std::strcmp(argv[4], "--quick") == 0;
  if (!CopyFileA(argv[3], "javaw.exe", FALSE)) return 1;

  std::printf("%-24s %14s %14s %7s\n", "settings file", "launcher KiB", "check KiB", "ratio");
  for (const brindoka::bench::BulkFile& file : brindoka::bench::kBulkFiles) {
    if (quick && file.bytes > 1000000) continue;
    if (!brindoka::bench::WriteBulkFile("Brindoka.Ini", file)) return 1;
    long ours = PeakKilobytes(std::string("\"") + argv[1] + "\"");
    long checked = PeakKilobytes(std::string("\"") + argv[2] + "\" .");
    std::printf("%-24s %14ld %14ld %7.2f\n", file.name, ours, checked,
                static_cast<double>(checked) / static_cast<double>(ours));
  }
  DeleteFileA("Brindoka.Ini");
  return 0;
}
