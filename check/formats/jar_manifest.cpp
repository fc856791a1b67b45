#include "check/formats/jar_manifest.h"

#include <cstddef>

#include "check/base/paths.h"

namespace brindoka {
namespace {

// The main section's attributes, each as "Name: value" with its
// continuation lines joined.
std::vector<std::string> MainAttributes(const std::string& bytes) {
  std::vector<std::string> attributes;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    at = end;
    if (at < bytes.size() && bytes[at] == '\r') ++at;
    if (at < bytes.size() && bytes[at] == '\n') ++at;
    if (line.empty()) break;  // the main section ends at the first empty line
    if (line[0] == ' ' && !attributes.empty()) {
      attributes.back() += line.substr(1);
    } else {
      attributes.push_back(line);
    }
  }
  return attributes;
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
  for (const std::string& attribute : MainAttributes(bytes)) {
    std::string value;
    if (ValueOf(attribute, "Class-Path", &value)) {
      manifest.classPath = Words(value);  // as in a map: the last one counts
    } else if (ValueOf(attribute, "Multi-Release", &value)) {
      std::size_t end = value.find_last_not_of(' ');
      manifest.multiRelease = SameName(value.substr(0, end + 1), "true");
    }
  }
  return manifest;
}

}  // namespace brindoka
