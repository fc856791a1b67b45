#include "check/java/java_runtime.h"

#include <cstdlib>
#include <string>

#include "check/base/limits.h"
#include "check/base/paths.h"
#include "check/formats/program_header.h"
#include "check/platform/platform.h"

namespace brindoka {
namespace {

// KEY="value" on a line of its own.
std::string ReleaseValue(const std::string& release, const std::string& key) {
  std::string prefix = key + "=";
  for (std::size_t at = 0; at < release.size();) {
    std::size_t end = release.find('\n', at);
    std::string line = release.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, prefix.size(), prefix) == 0) {
      std::string value = line.substr(prefix.size());
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
      }
      return value;
    }
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return "";
}

}  // namespace

namespace {

// The parts of a whole runtime, each with the places it may be in (as
// Windows names them, relative to the runtime's folder).
struct Part {
  const char* said;
  std::vector<const char*> places;
};
const Part kParts[] = {
    {"bin\\server\\jvm.dll or bin\\client\\jvm.dll (the Java VM)",
     {"bin\\server\\jvm.dll", "bin\\client\\jvm.dll", "jre\\bin\\server\\jvm.dll",
      "jre\\bin\\client\\jvm.dll", "lib\\server\\libjvm.so", "lib\\client\\libjvm.so",
      "jre\\lib\\amd64\\server\\libjvm.so"}},
    {"lib\\modules or, up to Java 8, lib\\rt.jar (the runtime's classes)",
     {"lib\\modules", "lib\\rt.jar", "jre\\lib\\rt.jar"}},
};

std::vector<std::string> MissingParts(const std::string& localHome) {
  std::vector<std::string> missing;
  for (const Part& part : kParts) {
    bool there = false;
    for (const char* place : part.places) there = there || IsRegularFile(LocalPath(place, localHome));
    if (!there) missing.push_back(part.said);
  }
  return missing;
}

}  // namespace

int FeatureRelease(const std::string& version) {
  int first = std::atoi(version.c_str());
  if (first == 1 && version.compare(0, 2, "1.") == 0) return std::atoi(version.c_str() + 2);
  return first;
}

JavaRuntime DescribeRuntime(const std::string& program, const std::string& local) {
  JavaRuntime runtime;
  runtime.bits = ProgramBits(FileStart(local, kProgramHeadBytes));
  std::string bin = SplitPath(program).folder;
  if (!SameName(SplitPath(bin).name, "bin")) return runtime;
  runtime.home = SplitPath(bin).folder;
  std::string localHome = SplitPath(SplitPath(local).folder).folder;
  std::string release = FileStart(localHome + kFolderSeparator + "release", kMostReleaseFileBytes);
  runtime.version = ReleaseValue(release, "JAVA_VERSION");
  runtime.vendor = ReleaseValue(release, "IMPLEMENTOR");
  runtime.featureRelease = FeatureRelease(runtime.version);
  runtime.missingParts = MissingParts(localHome);
  return runtime;
}

}  // namespace brindoka
