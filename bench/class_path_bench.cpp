// How long brindoka-check takes over a large class path: six jars holding
// 50,000 classes in all, the main class in the last one, so every central
// directory is read. The main class (built by javac) gets its main through a
// chain of three superclasses and an interface, whose public methods name a
// class in the first jar, so the main class's rules load and read seven
// classes across the class path.
//   class_path_bench [CLASSES] [RUNS]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "check/rules/launch_check.h"
#include "tests/support/zip_archive.h"

namespace fs = std::filesystem;

namespace {

const std::string kClassHeader("\xCA\xFE\xBA\xBE\x00\x00\x00\x34", 8);

std::string ChainClass(const std::string& name) {
  std::ifstream in(std::string(BRINDOKA_TEST_JARS) + "/chain/com/example/chain/" + name + ".class",
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteJar(const fs::path& path, std::size_t first, std::size_t count, bool first_jar,
              bool withMain) {
  std::vector<brindoka::testing::Member> members;
  if (first_jar) members.push_back({"com/example/chain/Widget.class", ChainClass("Widget"), true});
  for (std::size_t i = first; i < first + count; ++i) {
    members.push_back({"com/example/pkg" + std::to_string(i % 97) + "/Class" + std::to_string(i) +
                           ".class",
                       kClassHeader + std::string(64, 'x'), false});
  }
  if (withMain) {
    for (const char* name : {"Main", "Base3", "Base2", "Base1", "Api"}) {
      members.push_back({std::string("com/example/chain/") + name + ".class", ChainClass(name), true});
    }
  }
  std::ofstream(path, std::ios::binary) << brindoka::testing::Archive(members);
}

double MedianMilliseconds(const std::string& settings, const std::string& folder, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    brindoka::LaunchReport report = brindoka::CheckLaunch(settings, folder);
    times.push_back(std::chrono::duration<double, std::milli>(
                        std::chrono::steady_clock::now() - start).count());
    if (!report.mainClass.found || report.mainClass.stop || report.ExitStatus() != 0) {
      std::fprintf(stderr, "the main class was not found, or broke a rule\n");
      std::exit(1);
    }
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t classes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50000;
  int runs = argc > 2 ? std::atoi(argv[2]) : 21;
  fs::path work = fs::temp_directory_path() / ("brindoka-class-path-" + std::to_string(::getpid()));
  fs::create_directories(work);
  const char* jars[] = {"client.jar", "common.jar", "soap.jar", "xerces.jar", "mail.jar", "act.jar"};
  for (std::size_t j = 0; j < 6; ++j) {
    WriteJar(work / jars[j], j * classes / 6, classes / 6, j == 0, j == 5);
  }
  std::string settings = (work / "Brindoka.Ini").string();
  std::ofstream(settings) << "[Config]\nclient=client.jar\nlib=common.jar\nsoap=soap.jar\n"
                             "xerces=xerces.jar\nmail=mail.jar\nactivation=act.jar\n"
                             "mainclass=com.example.chain.Main\nrouter=r\nconf=c\njavaw=true\n";
  double ms = MedianMilliseconds(settings, work.string(), runs);
  std::printf("class path of %zu classes in 6 jars, main class with a superclass chain in the "
              "last: %.2f ms (median of %d)\n",
              classes, ms, runs);
  fs::remove_all(work);
  return 0;
}
