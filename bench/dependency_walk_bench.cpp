// How long brindoka-check takes to follow what the code reaches from the
// main class (the module image's index read included), the median of RUNS:
//   dependency_walk_bench synthetic CLASSES RUNS
//     a class path of CLASSES classes in six jars, every one reached: class
//     i names classes 2i+1 and 2i+2 and two of the runtime's;
//   dependency_walk_bench folder FOLDER RUNS
//     the application in FOLDER as its Brindoka.Ini says, the whole check
//     (without the dry run) and the walk alone.
// Fails when a class is missing or, synthetic, not every class is reached.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "check/rules/launch_check.h"
#include "tests/support/java_binaries.h"
#include "tests/support/zip_archive.h"

namespace fs = std::filesystem;
using brindoka::Dependencies;

namespace {

double MedianMilliseconds(int runs, const std::function<void()>& run) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    run();
    times.push_back(std::chrono::duration<double, std::milli>(
                        std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

Dependencies Walk(const std::vector<brindoka::ClassPathEntry>& entries, const std::string& folder,
                  const std::string& runtimeHome, int release, const std::string& main) {
  brindoka::ClassWorld world(entries, folder, runtimeHome, release);
  return brindoka::WalkDependencies(main, &world);
}

std::string ClassName(std::size_t i) {
  return i == 0 ? "app/Main" : "lib/pkg" + std::to_string(i % 97) + "/Class" + std::to_string(i);
}

int Synthetic(std::size_t classes, int runs) {
  fs::path work = fs::temp_directory_path() / ("brindoka-walk-" + std::to_string(::getpid()));
  fs::create_directories(work);
  std::vector<brindoka::ClassPathEntry> entries;
  for (std::size_t j = 0; j < 6; ++j) {
    std::vector<brindoka::testing::Member> members;
    for (std::size_t i = j; i < classes; i += 6) {
      std::vector<std::string> names = {"java/lang/String", "java/util/List"};
      for (std::size_t k : {2 * i + 1, 2 * i + 2}) {
        if (k < classes) names.push_back(ClassName(k));
      }
      members.push_back({ClassName(i) + ".class",
                         brindoka::testing::ClassBytes(ClassName(i), "java/lang/Object", names), true});
    }
    std::string jar = "lib" + std::to_string(j) + ".jar";
    std::ofstream(work / jar, std::ios::binary) << brindoka::testing::Archive(members);
    entries.push_back(brindoka::InspectEntry(jar, work.string()));
  }
  Dependencies d;
  double ms = MedianMilliseconds(runs, [&] {
    d = Walk(entries, work.string(), BRINDOKA_JDK_HOME, 17, "app/Main");
  });
  fs::remove_all(work);
  if (d.classesRead != classes || !d.missing.empty() || !d.platformChecked) {
    std::fprintf(stderr, "the walk read %zu of %zu classes, %zu missing\n", d.classesRead, classes,
                 d.missing.size());
    return 1;
  }
  std::printf("walk over a class path of %zu classes in 6 jars, every one reached, with the "
              "runtime's image: %.1f ms (median of %d)\n", classes, ms, runs);
  return 0;
}

int Folder(const std::string& folder, int runs) {
  std::string settings = folder + "/Brindoka.Ini";
  brindoka::LaunchReport report;
  double whole = MedianMilliseconds(runs, [&] { report = brindoka::CheckLaunch(settings, folder); });
  const Dependencies& d = report.dependencies;
  if (!d.walked || !d.missing.empty() || !d.platformChecked) {
    std::fprintf(stderr, "the walk did not reach every class from the main class\n");
    return 1;
  }
  std::string main = report.mainClass.name;
  std::replace(main.begin(), main.end(), '.', '/');
  double walk = MedianMilliseconds(runs, [&] {
    Walk(report.classPath, folder, report.runtime.localHome, report.runtime.featureRelease, main);
  });
  std::printf("%zu classes reached (%zu read): the whole check %.1f ms, the walk %.1f ms "
              "(median of %d)\n", d.classesReached, d.classesRead, whole, walk, runs);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "synthetic";
  int runs = argc > 3 ? std::atoi(argv[3]) : 11;
  if (mode == "folder" && argc > 2) return Folder(argv[2], runs);
  return Synthetic(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 50000, runs);
}
