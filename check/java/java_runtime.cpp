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

// The Java VM: the launcher picks one of the VMs its jvm.cfg names, each a
// folder below bin (server, client; OpenJ9's j9vm, default,
// compressedrefs...) holding jvm.dll; natively below lib (lib/server/
// libjvm.so; Java 8's jre/lib/amd64/server). Any such folder will do.
bool HasVm(const std::string& localHome) {
  for (const char* below : {"bin", "jre\\bin", "lib", "jre\\lib", "lib\\amd64", "lib\\i386",
                            "jre\\lib\\amd64", "jre\\lib\\i386"}) {
    std::string folder = LocalPath(below, localHome);
    for (const FolderItem& item : ListFolder(folder)) {
      if (item.kind != PathKind::Folder) continue;
      for (const char* vm : {"jvm.dll", "libjvm.so"}) {
        if (IsRegularFile(LocalPath(vm, folder + kFolderSeparator + item.name))) return true;
      }
    }
  }
  return false;
}

// The runtime's classes: its module image, or Java 8's rt.jar.
bool HasClasses(const std::string& localHome) {
  for (const char* place : {"lib\\modules", "lib\\rt.jar", "jre\\lib\\rt.jar"}) {
    if (IsRegularFile(LocalPath(place, localHome))) return true;
  }
  return false;
}

std::vector<std::string> MissingParts(const std::string& localHome) {
  std::vector<std::string> missing;
  if (!HasVm(localHome)) missing.push_back("bin\\server\\jvm.dll or bin\\client\\jvm.dll (the Java VM)");
  if (!HasClasses(localHome)) {
    missing.push_back("lib\\modules or, up to Java 8, lib\\rt.jar (the runtime's classes)");
  }
  return missing;
}

}  // namespace

namespace {

// The number at `at` of a version, when it stands alone there: up to four
// digits, then the end or a separator of Java's version forms; 0 when not.
int NumberAt(const std::string& version, std::size_t at) {
  std::size_t end = at;
  while (end < version.size() && end - at <= 4 && version[end] >= '0' && version[end] <= '9') ++end;
  bool closed = end == version.size() || std::string(".-+_").find(version[end]) != std::string::npos;
  if (end == at || end - at > 4 || !closed) return 0;
  return std::atoi(version.substr(at, end - at).c_str());
}

}  // namespace

int FeatureRelease(const std::string& version) {
  int first = NumberAt(version, 0);
  if (first == 1 && version.compare(0, 2, "1.") == 0) return NumberAt(version, 2);
  return first;
}

JavaRuntime DescribeRuntime(const std::string& program, const std::string& local) {
  JavaRuntime runtime;
  runtime.bits = ProgramBits(FileStart(local, kProgramHeadBytes));
  std::string bin = SplitPath(program).folder;
  if (!SameName(SplitPath(bin).name, "bin")) return runtime;
  runtime.home = SplitPath(bin).folder;
  std::string localHome = SplitPath(SplitPath(local).folder).folder;
  runtime.localHome = localHome;
  std::string release = FileStart(localHome + kFolderSeparator + "release", kMostReleaseFileBytes);
  runtime.version = ReleaseValue(release, "JAVA_VERSION");
  runtime.vendor = ReleaseValue(release, "IMPLEMENTOR");
  runtime.featureRelease = FeatureRelease(runtime.version);
  runtime.missingParts = MissingParts(localHome);
  return runtime;
}

}  // namespace brindoka
