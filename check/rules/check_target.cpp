#include "check/rules/check_target.h"

#include <cstdint>
#include <string>
#include <vector>

#include "check/base/limits.h"
#include "check/base/near_names.h"
#include "check/base/paths.h"
#include "check/findings/finding_catalog.h"
#include "check/formats/shell_link.h"
#include "check/platform/platform.h"
#include "launcher/launch_sequence.h"

namespace brindoka {
namespace {

// Where the launcher would start and what it would read there: the folder,
// absolute as the system names it, and the settings file in it.
struct Place {
  std::string folder;  // empty when the target cannot be reached
  std::string file;    // the settings file's name in it
};

std::string InFolder(const std::string& folder, const std::string& name) {
  bool root = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
  return folder + (root ? "" : std::string(1, kFolderSeparator)) + name;
}

Place PlaceOf(const std::string& target) {
  if (IsFolder(target)) return {AbsoluteFolder(target), kSettingsFileName};
  PathParts parts = SplitPath(target);
  // C:\Brindoka.Ini lies in C:\, not in drive C:'s current folder.
  if (parts.folder.size() == 2 && parts.folder[1] == ':') parts.folder += kFolderSeparator;
  return {AbsoluteFolder(parts.folder.empty() ? "." : parts.folder), parts.name};
}

// The folder a target names when it is not there: the target itself, or
// for a settings file's name its folder. Empty when that folder is there.
std::string MissingFolder(const std::string& target) {
  if (PathExists(target)) return "";
  PathParts parts = SplitPath(target);
  bool fileName = EndsWithName(parts.name, ".ini") || EndsWithName(parts.name, ".lnk");
  std::string folder = fileName ? parts.folder : target;
  while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder.empty() || IsFolder(folder) ? "" : folder;
}

// A folder that is not there: the first part of its path that is missing,
// with the folders beside it whose names are near.
Finding FolderMissing(const std::string& folder) {
  std::string missing = folder;
  PathParts parts = SplitPath(missing);
  while (!parts.folder.empty() && !IsFolder(parts.folder) && parts.folder != missing) {
    missing = parts.folder;
    parts = SplitPath(missing);
  }
  std::string beside;
  if (!parts.folder.empty()) {
    for (const std::string& name : NearestNames(parts.name, FolderNames(parts.folder))) {
      beside += (beside.empty() ? "" : ", ") + parts.folder + kFolderSeparator + name;
    }
  }
  return {Code::FolderMissing, 0,
          "the folder " + missing + " is not there" +
              (missing != folder ? ", so neither is " + folder : std::string()) +
              (beside.empty() ? "" : "; beside it: " + beside),
          beside.empty() ? "correct the folder's name" : "correct the folder's name: " + beside};
}

// The start of a file that is a program: Windows' MZ or ELF. Only a
// regular file is opened (a FIFO would block).
bool IsProgramFile(const std::string& path) {
  std::string head = FileStart(path, 4);
  return head.compare(0, 2, "MZ") == 0 || head == "\x7F" "ELF";
}

// A report with nothing read: the settings shown as the launcher would
// take them in folder, and only the findings given.
LaunchReport Unread(const std::string& folder, const std::string& shownFolder,
                    std::vector<Finding> findings) {
  LaunchReport report = CheckLaunch("", folder, shownFolder);
  report.findings = Findings();
  for (Finding& f : findings) report.findings.Add(std::move(f));
  return report;
}

bool IsShortcut(const std::string& path) {
  return EndsWithName(path, ".lnk") && !IsFolder(path);
}

// What a shortcut starts, and in which folder: on Windows as the shell
// itself reads it, elsewhere as its published format says.
ShellLink ReadShortcut(const std::string& path) {
  if (!kShellReadsShortcuts) return ParseShellLink(FileStart(path, kMostShortcutBytes));
  ShellShortcut byShell = ReadShortcutByShell(path);
  ShellLink link;
  link.valid = byShell.read;
  link.problem = byShell.read ? "" : "the shell cannot read it as a shortcut";
  link.target = byShell.target;
  link.arguments = byShell.arguments;
  link.workingDirectory = byShell.startIn;
  return link;
}

// A shortcut: what it starts, and the folder the launcher will start in,
// checked exactly as a folder argument is. What is wrong with the shortcut
// itself comes first.
LaunchReport CheckShortcut(const std::string& target, bool folderOnly) {
  ShellLink link = ReadShortcut(target);
  ShortcutReport shortcut{target, link.target, link.arguments, link.workingDirectory,
                                    SameName(SplitPath(link.target).name, "Brindoka.exe")};
  std::vector<Finding> first;
  if (!link.valid) {
    first.push_back({Code::ShortcutUnreadable, 0, target + " is no readable shortcut: " + link.problem,
                     "make the shortcut again: right-click Brindoka.exe, Send to, Desktop"});
  } else if (!shortcut.targetIsLauncher) {
    first.push_back({Code::ShortcutTargetNotLauncher, 0,
                     "the shortcut starts " + link.target + ", not Brindoka.exe",
                     "point the shortcut's Target at Brindoka.exe"});
  }
  std::string folder = link.workingDirectory;
  if (link.valid && folder.empty()) {
    folder = SplitPath(link.target).folder;
    first.push_back({Code::ShortcutStartInEmpty, 0,
                     "the shortcut's \"Start in\" is empty, so the folder the launcher reads its "
                     "settings from depends on what starts the shortcut; checked here: the "
                     "target's folder " + folder,
                     "set \"Start in\" to the folder that holds Brindoka.Ini"});
  } else if (IsMappedDrive(folder)) {
    first.push_back({Code::ShortcutStartInMappedDrive, 0,
                     "the shortcut starts in " + folder + " on a mapped network drive, which other "
                     "sessions and programs run as administrator do not see",
                     "use the share's UNC path (\\\\server\\share\\...) or a local folder"});
  }
  LaunchReport report;
  std::string absolute = link.valid && !folder.empty() ? AbsoluteFolder(folder) : "";
  if (link.valid && absolute.empty()) {
    first.push_back({Code::ShortcutStartInMissing, 0,
                     "the shortcut starts in " + (folder.empty() ? "(no folder)" : folder) +
                         ", which is not there here, so the launcher cannot be started in it",
                     "set \"Start in\" to the folder that holds Brindoka.Ini (a Windows path "
                     "is checked by brindoka-check.exe on the PC itself)"});
  }
  if (!absolute.empty()) {
    report = CheckLaunch(InFolder(absolute, kSettingsFileName), absolute, absolute, folderOnly);
    folder = absolute;
    for (Finding& f : first) report.findings.Add(std::move(f));
  } else {
    report = Unread(".", folder, std::move(first));  // only the shortcut's own findings stand
  }
  report.folder = folder;
  report.settingsPath = InFolder(folder, kSettingsFileName);
  report.shortcut = shortcut;
  return report;
}

}  // namespace

LaunchReport CheckTarget(const std::string& target, bool folderOnly) {
  if (IsShortcut(target)) return CheckShortcut(target, folderOnly);
  std::string missing = MissingFolder(target);
  if (!missing.empty()) {
    LaunchReport report = Unread(".", missing, {FolderMissing(missing)});
    report.folder = missing;
    report.settingsPath = target;
    return report;
  }
  bool folder = IsFolder(target);
  std::uint64_t size = folder ? 0 : FileSize(target);
  bool named = !folder && !SameName(SplitPath(target).name, kSettingsFileName);
  Place place = PlaceOf(target);
  std::string path = place.folder.empty() ? "" : InFolder(place.folder, place.file);
  bool program = !path.empty() && IsProgramFile(path);
  if (program || (!path.empty() && named && size > kMostSettingsBytes)) {
    LaunchReport report = Unread(place.folder, place.folder, {{Code::NotASettingsFile, 0,
        target + (program ? " is a program" : " is " + std::to_string(size >> 20) + " MiB, far "
                  "too large for a settings file") + ", so it is not read as settings; the "
                  "launcher reads " + kSettingsFileName + " in the folder it starts in",
        "name the folder the launcher starts in, or the " + std::string(kSettingsFileName) +
            " in it"}});
    report.folder = place.folder;
    report.settingsPath = target;
    return report;
  }
  std::string folderHere = place.folder.empty() ? AbsoluteFolder(".") : place.folder;
  LaunchReport report = CheckLaunch(path, folderHere, folderHere, folderOnly);
  report.settingsPath = path.empty() ? target : path;
  return report;
}

}  // namespace brindoka
