/*
 * Inspects the class path the launcher hands to Java and reports problems with it and with the
 * main class. InspectClassPath must run first: it fills report->classPath, tagging each entry with
 * the key and line of the setting at the same index. CheckClassPath turns each entry's kind into
 * at most one finding. CheckMainClass then searches those same entries for the class named in the
 * third argument.
 */
#include "check/launch_rules.h"

#include "launcher/launch_sequence.h"

namespace brindoka {

// Pairs paths[i] with settings[i] by position, so the paths as received must come in the same
// order as the leading settings.
void InspectClassPath(LaunchReport* report) {
  std::vector<std::string> paths = ClassPathAsReceived(*report);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    ClassPathEntry entry = InspectEntry(paths[i], report->folder);
    entry.setting = report->settings[i].key;
    entry.line = report->settings[i].line;
    report->classPath.push_back(std::move(entry));
  }
}

// Entries of a kind not handled below, and wildcards that do match jars, add no finding.
void CheckClassPath(const LaunchReport& report, Findings* out) {
  for (const ClassPathEntry& e : report.classPath) {
    std::string what = "class-path entry \"" + e.setting + "\" (" + e.path + ")";
    switch (e.kind) {
      case EntryKind::Missing:
        // The fix for a relative path explains that it resolves against the launcher's starting
        // folder; an absolute path only needs correcting.
        out->Add({"class-path-entry-missing", e.line, what + " is not there",
                  IsAbsolute(e.path) ? "correct the path"
                                     : "correct the path; it is taken relative to the folder "
                                       "the launcher starts in"});
        break;
      case EntryKind::NotAnArchive:
        out->Add({"class-path-entry-not-a-jar", e.line,
                  what + " is no readable jar: " + e.problem + "; the Java runtime skips it",
                  "replace it with the intact jar"});
        break;
      // A wildcard is reported only when its folder holds no jar.
      case EntryKind::Wildcard:
        if (e.jars.empty()) {
          out->Add({"class-path-wildcard-empty", e.line,
                    what + " stands for every .jar in its folder, and there is none",
                    "correct the folder, or put the jars there"});
        }
        break;
      case EntryKind::Unreachable:
        out->Add({"class-path-share-unreachable", e.line,
                  what + " lies on the network share " + e.problem +
                      ", which cannot be reached from here, so whether it is there is not known",
                  "check that the share is reachable for the user who starts the launcher "
                  "(mapped drives are not seen by other sessions)"});
        break;
      case EntryKind::NotChecked:
        out->Add({"class-path-entry-not-checked", e.line,
                  what + " is a drive or network path, which cannot be looked at here",
                  "run brindoka-check.exe on the PC itself to check it"});
        break;
      default:
        break;
    }
  }
}

// The main class as Java receives it (the argument after the class path),
// loaded and validated as the runtime does before it runs anything.
void CheckMainClass(LaunchReport* report, Findings* out) {
  const SettingReport& setting = report->settings[static_cast<std::size_t>(Setting::MainClass)];
  // arguments[2] is the main class, after the class path option and its value, so fewer than three
  // arguments or an empty mainclass setting means there is nothing to search for.
  if (report->arguments.size() < 3 || !HoldsText(setting.value)) return;
  report->mainClass = FindMainClass(report->arguments[2].text, report->classPath, report->folder,
                                    report->runtime.featureRelease, report->runtime.version);
  const MainClass& main = report->mainClass;
  // Manifest entries the runtime skips are reported on the mainclass line, since that class's
  // lookup is what reached them.
  for (const std::string& skipped : main.skipped) {
    out->Add({"class-path-manifest-entry-skipped", setting.line,
              skipped + "; the Java runtime skips it",
              "nothing, unless a class the application needs is only there"});
  }
  if (main.problem) {
    out->Add({main.problem->code, setting.line, main.problem->message, main.problem->fix});
  }
  // Main-class-not-found is reported only when a search actually ran and missed; a problem found
  // above may stop the search before it runs.
  if (!main.searched || main.found) return;
  std::string near;
  // Candidates are joined with ", ", giving for example "near names: app.Main, app.main".
  for (const std::string& candidate : main.candidates) near += (near.empty() ? "" : ", ") + candidate;
  out->Add({"main-class-not-found", setting.line,
            "the main class " + main.name + " is in no class-path entry, so Java stops with "
                "\"Could not find or load main class\"" +
                (near.empty() ? "" : "; near names: " + near),
            near.empty() ? "correct mainclass, or add the jar that holds it to the class path"
                         : "correct mainclass to the exact name, letter case included"});
}

}  // namespace brindoka
