/*
 * Turns each class-path entry of the launch report into findings, each with a fix where one can be
 * worked out. InspectClassPath runs first and fills report->classPath with one entry per
 * class-path setting, in kClassPathSettings order, recording each setting's key and line.
 * CheckClassPath then walks those entries and finds each entry's setting again by its index, so
 * the two must keep the same order. It dispatches on the entry kind: MissingEntry, WildcardEmpty
 * and FolderOfJars look in the folder on disk for near names or jars to offer a concrete
 * replacement. MendWithTheMainClass may instead point a broken entry's setting at the jar holding
 * the class the start needs.
 */
#include "check/rules/launch_rules.h"

#include <algorithm>

#include "check/base/near_names.h"
#include "check/base/paths.h"
#include "check/findings/finding_catalog.h"
#include "check/platform/platform.h"
#include "launcher/launch_sequence.h"

namespace brindoka {
namespace {

// The names in a folder here; `files` only files, else all but files.
std::vector<std::string> NamesIn(const std::string& local, bool files) {
  std::vector<std::string> names;
  for (const FolderItem& item : ListFolder(local)) {
    // Comparing the two booleans keeps files when `files` is true, and every non-file item,
    // folders included, when it is false.
    if ((item.kind == PathKind::File) == files) names.push_back(item.name);
  }
  return names;
}

// The entry's folder part and name, as written.
PathParts Written(const ClassPathEntry& e) {
  PathParts parts = SplitPath(e.path);
  return parts;
}

std::string Join(const std::string& folder, const std::string& name, const std::string& path) {
  if (folder.empty()) return name;
  // The separator follows the entry: '/' only when the path has a forward slash and no backslash,
  // so "lib/a.jar" gives '/', while "lib\a.jar" or a mixed path gives '\'.
  char separator = path.find('/') != std::string::npos && path.find('\\') == std::string::npos ? '/' : '\\';
  // No separator is added when the folder already ends in one, so "lib\" and "b.jar" give
  // "lib\b.jar", not "lib\\b.jar".
  return folder + (folder.back() == '/' || folder.back() == '\\' ? "" : std::string(1, separator)) + name;
}

// The broken entry the main class at hand should take the place of: the
// fix that writes it, when this is that entry.
bool MendWithTheMainClass(const LaunchReport& report, const SettingReport& s, Finding* finding) {
  AtHandFix fix = ClassAtHandFix(report);
  // Leaves the finding untouched unless the at-hand fix replaces a broken entry and that entry's
  // setting is this one.
  if (!fix.replacesBroken || fix.setting != &s) return false;
  finding->message += "; " + report.classNeeded + ", which the start needs, is in " + fix.value;
  finding->fix = SetSettingFix(report, s, fix.value);
  finding->edits = SetSetting(report, s, fix.value);
  return true;
}

// A class-path entry that is not there: why, and what to write instead
// when one name beside it is nearer than the rest.
void MissingEntry(const LaunchReport& report, const ClassPathEntry& e, const SettingReport& s,
                  Findings* out) {
  std::string what = "class-path entry \"" + e.setting + "\" (" + e.path + ")";
  PathParts parts = Written(e);
  // An entry with no folder part is looked for in the report's folder; otherwise its folder is
  // resolved against that folder.
  std::string localFolder = parts.folder.empty() ? report.folder : LocalPath(parts.folder, report.folder);
  bool folderThere = IsFolder(localFolder);
  // Any * or ? in the name counts as a pattern. The lone-* fix, such as "lib\*.jar" becoming
  // "lib\*", is offered only when the folder actually holds jars.
  if (parts.name.find_first_of("*?") != std::string::npos) {
    std::string wildcard = Join(parts.folder, "*", e.path);
    bool jars = folderThere && !JarsOf(localFolder).empty();
    Finding finding{Code::ClassPathEntryMissing, e.line,
                    what + " is not there: Java expands only a lone * (" + wildcard +
                        ", every .jar in the folder), not a pattern such as " + parts.name,
                    jars ? WriteSettingFix(s, wildcard) : "write the folder followed by \\*",
                    jars ? WriteSetting(s, wildcard) : std::vector<LineEdit>{}};
    // The main-class mend is tried only without jars, so it never overwrites the wildcard edit.
    if (!jars) MendWithTheMainClass(report, s, &finding);
    out->Add(std::move(finding));
    return;
  }
  if (!folderThere) {
    Finding finding{Code::ClassPathEntryMissing, e.line,
                    what + " is not there: its folder " + parts.folder + " is missing",
                    "correct the path, or create " + parts.folder + " and put " + parts.name +
                        " in it; relative paths are taken from the folder the launcher starts in"};
    MendWithTheMainClass(report, s, &finding);
    out->Add(std::move(finding));
    return;
  }
  // Near file names come first, then near folder names, and the message lists them in that order.
  std::vector<std::string> near = NearestNames(parts.name, NamesIn(localFolder, true));
  std::vector<std::string> folders = NearestNames(parts.name, NamesIn(localFolder, false));
  near.insert(near.end(), folders.begin(), folders.end());
  std::string beside;
  for (const std::string& n : near) beside += (beside.empty() ? "" : ", ") + Join(parts.folder, n, e.path);
  // A concrete replacement needs exactly one near name and a setting written on a line, because
  // WriteSetting edits that line.
  bool one = near.size() == 1 && s.line != 0;
  std::string replacement = one ? Join(parts.folder, near[0], e.path) : "";
  std::string where = parts.folder.empty() ? "the folder the launcher starts in" : parts.folder;
  Finding finding{Code::ClassPathEntryMissing, e.line,
                  what + " is not there" + (beside.empty() ? "" : "; beside it: " + beside),
                  one ? WriteSettingFix(s, replacement)
                      : "put " + parts.name + " in " + where + ", or correct the path" +
                            (IsAbsolute(e.path) ? "" : " (relative paths are taken from the "
                                                       "folder the launcher starts in)"),
                  one ? WriteSetting(s, replacement) : std::vector<LineEdit>{}};
  MendWithTheMainClass(report, s, &finding);
  out->Add(std::move(finding));
}

// A wildcard that stands for no jar: its folder holds none, or is missing;
// a folder beside it whose name is near and that holds jars is what was
// meant.
void WildcardEmpty(const LaunchReport& report, const ClassPathEntry& e, const SettingReport& s,
                   Findings* out) {
  std::string what = "class-path entry \"" + e.setting + "\" (" + e.path + ")";
  // Drops the trailing '*' but keeps the separator, so "lib\*" gives "lib\". A lone "*" gives an
  // empty folder, meaning the starting folder, which counts as there.
  std::string folder = e.path.substr(0, e.path.size() - 1);
  bool there = folder.empty() || IsFolder(LocalPath(folder, report.folder));
  Finding finding{Code::ClassPathWildcardEmpty, e.line,
                  what + " stands for every .jar in its folder, and " +
                      (there ? "there is none" : "the folder " + folder + " is missing"),
                  there ? "put the jars in " + folder : "correct the folder's name, or create it"};
  if (!there) {
    // The separator is cut before splitting, so "lib\" yields the name "lib" and its parent
    // folder.
    PathParts parts = SplitPath(folder.substr(0, folder.size() - 1));
    std::string parent = parts.folder.empty() ? report.folder : LocalPath(parts.folder, report.folder);
    for (const std::string& near : NearestNames(parts.name, NamesIn(parent, false))) {
      if (JarsOf(parent + kFolderSeparator + near).empty()) continue;
      // The suggested wildcard reuses the entry's own separator, such as "libs" + '\' + "*" giving
      // "libs\*".
      std::string meant = Join(parts.folder, near, e.path) + folder.back() + "*";
      finding.message += "; beside it: " + Join(parts.folder, near, e.path) + ", which holds jars";
      if (s.line != 0) {
        finding.fix = WriteSettingFix(s, meant);
        finding.edits = WriteSetting(s, meant);
      }
      // Only the first near folder that holds jars is named and offered.
      break;
    }
  }
  out->Add(std::move(finding));
}

// A folder entry that holds jars and no classes: Java searches the folder,
// not the jars in it.
void FolderOfJars(const LaunchReport& report, const ClassPathEntry& e, const SettingReport& s,
                  Findings* out) {
  std::string local = LocalPath(e.path, report.folder);
  std::vector<std::string> jars = JarsOf(local);
  // No finding when the folder holds no jars or has any non-file item, since a subfolder may hold
  // packages of classes.
  if (jars.empty() || !NamesIn(local, false).empty()) return;
  for (const std::string& name : NamesIn(local, true)) {
    // A single .class file at the top level means the folder does serve classes.
    if (EndsWithName(name, ".class")) return;
  }
  std::string wildcard = Join(e.path, "*", e.path);
  out->Add({Code::ClassPathFolderOfJars, e.line,
            "class-path entry \"" + e.setting + "\" (" + e.path + ") is a folder holding " +
                std::to_string(jars.size()) + (jars.size() == 1 ? " jar" : " jars") +
                " and no classes: Java searches the folder for classes, not the jars in it",
            WriteSettingFix(s, wildcard), WriteSetting(s, wildcard)});
}

}  // namespace

void InspectClassPath(LaunchReport* report) {
  std::vector<std::string> paths = ClassPathAsReceived(*report);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    // Path i belongs to kClassPathSettings[i]; the entry takes that setting's key and line so its
    // findings point at the right line.
    const SettingReport& setting = report->Get(kClassPathSettings[i]);
    ClassPathEntry entry = InspectEntry(paths[i], report->folder);
    entry.setting = setting.key;
    entry.line = setting.line;
    report->classPath.push_back(std::move(entry));
  }
}

void CheckClassPath(const LaunchReport& report, Findings* out) {
  for (const ClassPathEntry& e : report.classPath) {
    std::string what = "class-path entry \"" + e.setting + "\" (" + e.path + ")";
    // The index comes from the entry's place in report.classPath, which InspectClassPath filled in
    // kClassPathSettings order.
    const SettingReport& s = report.Get(kClassPathSettings[static_cast<std::size_t>(&e - &report.classPath[0])]);
    switch (e.kind) {
      case EntryKind::Missing:
        MissingEntry(report, e, s, out);
        break;
      case EntryKind::Folder:
        FolderOfJars(report, e, s, out);
        break;
      case EntryKind::NotAnArchive: {
        Finding finding{Code::ClassPathEntryNotAJar, e.line,
                        what + " is no readable jar: " + e.problem + "; the Java runtime skips it",
                        "replace it with the intact jar"};
        MendWithTheMainClass(report, s, &finding);
        out->Add(std::move(finding));
        break;
      }
      case EntryKind::Wildcard:
        // A wildcard that matched at least one jar needs no finding.
        if (e.jars.empty()) WildcardEmpty(report, e, s, out);
        break;
      case EntryKind::Unreachable:
        out->Add({Code::ClassPathShareUnreachable, e.line,
                  what + " lies on the network share " + e.problem +
                      ", which cannot be reached from here, so whether it is there is not known",
                  "check that the share is reachable for the user who starts the launcher "
                  "(mapped drives are not seen by other sessions)"});
        break;
      case EntryKind::NotChecked:
        out->Add({Code::ClassPathEntryNotChecked, e.line,
                  what + " is a drive or network path, which cannot be looked at here",
                  "run brindoka-check.exe on the PC itself to check it"});
        break;
      // Kinds not listed here, such as Archive, give no finding.
      default:
        break;
    }
  }
}

}  // namespace brindoka
