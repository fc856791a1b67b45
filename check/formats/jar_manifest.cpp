#include "check/formats/jar_manifest.h"

#include <cstddef>

#include "check/base/paths.h"

namespace brindoka {
namespace {

// The sections' attributes, each as "Name: value" with its continuation
// lines joined; the main section first (it ends at the first empty line),
// then one per entry.
std::vector<std::vector<std::string>> Sections(const std::string& bytes) {
  std::vector<std::vector<std::string>> sections(1);
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    at = end;
    if (at < bytes.size() && bytes[at] == '\r') ++at;
    if (at < bytes.size() && bytes[at] == '\n') ++at;
    std::vector<std::string>& attributes = sections.back();
    if (line.empty()) {
      if (sections.size() == 1 || !attributes.empty()) sections.emplace_back();
    } else if (line[0] == ' ' && !attributes.empty()) {
      attributes.back() += line.substr(1);
    } else {
      attributes.push_back(line);
    }
  }
  return sections;
}

// The value of "Name: value" when the name is name (any letter case).
bool ValueOf(const std::string& attribute, const std::string& name, std::string* value) {
  if (attribute.size() < name.size() + 2 || !StartsWithName(attribute, name + ":") ||
      attribute[name.size() + 1] != ' ') {
    return false;
  }
  *value = attribute.substr(name.size() + 2);
  return true;
}

// "true" in any letter case, trailing blanks dropped, as the runtime reads it.
bool IsTrue(const std::string& value) {
  std::size_t end = value.find_last_not_of(' ');
  return SameName(value.substr(0, end + 1), "true");
}

// Blank-separated words, as the runtime splits Class-Path.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  for (std::size_t at = text.find_first_not_of(" \t\f"); at != std::string::npos;) {
    std::size_t end = text.find_first_of(" \t\f", at);
    words.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? end : text.find_first_not_of(" \t\f", end);
  }
  return words;
}

}  // namespace

namespace {

// The first line of any section longer than the runtime reads; 0 for none.
std::size_t FirstLongLine(const std::string& bytes) {
  std::size_t line = 1;
  for (std::size_t at = 0; at < bytes.size(); ++line) {
    std::size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string::npos) end = bytes.size();
    if (end - at > kMostManifestLineBytes) return line;
    at = end;
    if (at < bytes.size() && bytes[at] == '\r') ++at;
    if (at < bytes.size() && bytes[at] == '\n') ++at;
  }
  return 0;
}

}  // namespace

JarManifest ReadJarManifest(const std::string& bytes) {
  JarManifest manifest;
  manifest.longLine = FirstLongLine(bytes);
  if (manifest.longLine != 0) return manifest;  // the runtime reads none of it
  std::vector<std::vector<std::string>> sections = Sections(bytes);
  for (const std::string& attribute : sections[0]) {
    std::string value;
    if (ValueOf(attribute, "Class-Path", &value)) {
      manifest.classPath = Words(value);  // as in a map: the last one counts
    } else if (ValueOf(attribute, "Multi-Release", &value)) {
      manifest.multiRelease = IsTrue(value);
    } else if (ValueOf(attribute, "Sealed", &value)) {
      manifest.sealed = IsTrue(value);
    }
  }
  // An entry's section starts with its Name; a later one of the same name
  // adds to it.
  for (std::size_t i = 1; i < sections.size(); ++i) {
    std::string name;
    if (sections[i].empty() || !ValueOf(sections[i][0], "Name", &name)) continue;
    EntryAttributes& entry = manifest.entries[name];
    for (std::size_t k = 1; k < sections[i].size(); ++k) {
      std::string value;
      const std::string& attribute = sections[i][k];
      std::size_t colon = attribute.find(": ");
      if (ValueOf(attribute, "Sealed", &value)) {
        entry.sealed = IsTrue(value) ? 1 : 0;
      } else if (colon != std::string::npos && EndsWithName(attribute.substr(0, colon), "-Digest")) {
        entry.digests.push_back({attribute.substr(0, colon - 7), attribute.substr(colon + 2)});
      }
    }
  }
  return manifest;
}

bool SealsPackage(const JarManifest& manifest, const std::string& packagePath) {
  auto entry = manifest.entries.find(packagePath);
  if (entry != manifest.entries.end() && entry->second.sealed >= 0) return entry->second.sealed == 1;
  return manifest.sealed;
}

}  // namespace brindoka
