// Peak memory of the POSIX launcher and of brindoka-check on the same large
// settings files, natively: the check must stay within about twice the
// launcher's peak.
//   memory_peaks LAUNCHER CHECK [--quick]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/settings_fixture.h"

namespace fs = std::filesystem;

namespace {

// Runs the program to its end; its peak resident memory in KiB. A forked
// child, not a spawned one: a child that shares this process's memory until
// it executes the program inherits this process's own peak as its figure.
long PeakKilobytes(const std::string& program, const char* argument) {
  pid_t child = fork();
  if (child == 0) {
    int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    execl(program.c_str(), program.c_str(), argument, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: memory_peaks LAUNCHER CHECK [--quick]\n");
    return 2;
  }
  std::string launcher = fs::absolute(argv[1]).string();
  std::string check = fs::absolute(argv[2]).string();
  bool quick = argc > 3 && std::strcmp(argv[3], "--quick") == 0;

  fs::path work = fs::temp_directory_path() / ("brindoka-memory-" + std::to_string(getpid()));
  fs::create_directories(work);
  fs::current_path(work);
  setenv("PATH", "/nonexistent", 1);  // the launcher starts nothing

  std::printf("%-24s %14s %14s %7s\n", "settings file", "launcher KiB", "check KiB", "ratio");
  for (const brindoka::bench::BulkFile& file : brindoka::bench::kBulkFiles) {
    if (quick && file.bytes > 1000000) continue;
    if (!brindoka::bench::WriteBulkFile("Brindoka.Ini", file)) return 1;
    long ours = PeakKilobytes(launcher, nullptr);
    long checked = PeakKilobytes(check, ".");
    std::printf("%-24s %14ld %14ld %7.2f\n", file.name, ours, checked,
                static_cast<double>(checked) / static_cast<double>(ours));
  }
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(work);
  return 0;
}
