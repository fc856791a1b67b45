// What the application will miss once it runs: the classes its code reaches
// from the main class that are nowhere (or damaged), grouped for the text
// by the jar that holds them, else by package, each group with the line
// that puts that jar on the class path.
#include <algorithm>
#include <map>

#include "check/base/near_names.h"
#include "check/base/paths.h"
#include "check/base/text.h"
#include "check/findings/finding_catalog.h"
#include "check/java/class_finder.h"
#include "check/java/runtime_classes.h"
#include "check/rules/launch_rules.h"
#include "launcher/launch_sequence.h"

namespace brindoka {
namespace {


std::string PackageOf(const std::string& internal) {
  std::size_t slash = internal.find_last_of('/');
  return slash == std::string::npos ? "" : internal.substr(0, slash);
}

// The feature a package likely belongs to, for the administrator who has to
// tell which part of the application will fail. The longest prefix wins.
struct Feature {
  const char* prefix;
  const char* name;
};
constexpr Feature kFeatures[] = {
    {"javax/activation/", "the JavaBeans Activation Framework (mail and SOAP attachments)"},
    {"javax/mail/", "JavaMail (sending and reading mail)"},
    {"com/sun/mail/", "JavaMail's providers (SMTP, IMAP, POP3)"},
    {"javax/xml/bind/", "JAXB (binding XML to objects)"},
    {"javax/xml/ws/", "JAX-WS (SOAP web services)"},
    {"javax/xml/soap/", "SAAJ (SOAP messages)"},
    {"javax/xml/rpc/", "JAX-RPC (SOAP calls, as Axis makes them)"},
    {"javax/jws/", "web service annotations (JAX-WS)"},
    {"javax/annotation/", "the Common Annotations"},
    {"javax/transaction/", "the Java Transaction API"},
    {"org/omg/", "CORBA"},
    {"javax/rmi/CORBA/", "CORBA"},
    {"javax/activity/", "CORBA"},
    {"javax/servlet/", "the Servlet API"},
    {"javax/wsdl/", "WSDL4J (reading web service descriptions)"},
    {"com/ibm/wsdl/", "WSDL4J (reading web service descriptions)"},
    {"org/apache/axis/", "Apache Axis (SOAP web services)"},
    {"org/apache/xerces/", "the Xerces XML parser"},
    {"org/apache/xml/serialize/", "the Xerces XML parser"},
    {"org/apache/commons/logging/", "Commons Logging"},
    {"org/apache/commons/discovery/", "Commons Discovery (which Axis uses)"},
    {"org/apache/log4j/", "log4j (logging)"},
};

// "the JavaBeans Activation Framework ..., which Java 11 removed from the
// runtime"; empty when the package says nothing.
std::string FeatureOf(const std::string& internal, int release) {
  const Feature* best = nullptr;
  for (const Feature& f : kFeatures) {
    std::size_t length = std::char_traits<char>::length(f.prefix);
    if (internal.compare(0, length, f.prefix) == 0 &&
        (best == nullptr || length > std::char_traits<char>::length(best->prefix))) {
      best = &f;
    }
  }
  std::string said = best != nullptr ? best->name : "";
  if (PlatformHolds(internal, 10) == 1 && PlatformHolds(internal, 11) == 0) {
    std::string dropped = release == 9 || release == 10
        ? "which Java 9 and 10 hold but do not give the class path unless --add-modules names "
          "its module"
        : "which Java 11 removed from the runtime";
    said = (said.empty() ? "a package of Java EE" : said) + ", " + dropped;
  }
  return said;
}

// The class-path setting that puts a jar on the class path: one whose
// entry names that jar where it is not (moved to another folder), or a
// name a letter or two from it (misspelled); else an empty one not taken by
// another fix yet.
const SettingReport* SettingFor(const LaunchReport& report, const std::string& holder,
                                std::vector<Setting>* taken) {
  for (std::size_t i = 0; i < report.classPath.size(); ++i) {
    const ClassPathEntry& e = report.classPath[i];
    const SettingReport& setting = report.Get(kClassPathSettings[i]);
    if (e.kind != EntryKind::Missing || setting.line == 0) continue;
    std::string path = WithBackslashes(e.path);
    if (SameName(SplitPath(path).name, SplitPath(holder).name) ||
        NameDistance(path, holder) <= kMostNameEdits) {
      return &setting;
    }
  }
  for (Setting entry : kClassPathSettings) {
    if (HoldsText(report.Get(entry).value) ||
        std::find(taken->begin(), taken->end(), entry) != taken->end()) {
      continue;
    }
    taken->push_back(entry);
    return &report.Get(entry);
  }
  return nullptr;
}

// The missing classes of one jar (when one in the folder holds them) or of
// one package: one fix mends them all. Needed at the start when any is,
// and those come first.
struct Group {
  bool atStart = false;
  std::string holder;  // empty: none holds them
  std::string package;
  std::vector<const MissingClass*> classes;
};

std::vector<Group> GroupMissing(const Dependencies& dependencies) {
  std::map<std::string, std::size_t> index;  // jar, or package -> its group
  std::vector<Group> groups;
  for (const MissingClass& m : dependencies.missing) {
    std::string holder = m.foundIn.empty() ? "" : m.foundIn.front();
    std::string key = holder.empty() ? "package " + PackageOf(m.name) : "jar " + holder;
    auto [at, fresh] = index.try_emplace(key, groups.size());
    if (fresh) groups.push_back({false, holder, PackageOf(m.name), {}});
    Group& group = groups[at->second];
    group.atStart = group.atStart || m.atStart;
    group.classes.push_back(&m);
  }
  for (Group& group : groups) {
    std::stable_sort(group.classes.begin(), group.classes.end(),
                     [](const MissingClass* a, const MissingClass* b) { return a->atStart && !b->atStart; });
  }
  std::stable_sort(groups.begin(), groups.end(),
                   [](const Group& a, const Group& b) { return a.atStart && !b.atStart; });
  return groups;
}

std::string ClassList(const Group& group) {
  std::string list;
  std::size_t shown = std::min<std::size_t>(group.classes.size(), 3);
  for (std::size_t i = 0; i < shown; ++i) {
    list += (i == 0 ? "" : ", ") + DottedClassName(group.classes[i]->name);
  }
  if (group.classes.size() > shown) {
    list += " and " + std::to_string(group.classes.size() - shown) + " more";
  }
  return list;
}

// Every entry is taken: a wildcard entry's folder takes the jar as it is
// copied there.
std::string CopyIntoWildcard(const LaunchReport& report, const std::string& holder) {
  for (const ClassPathEntry& e : report.classPath) {
    if (e.kind != EntryKind::Wildcard) continue;
    std::string folder = SplitPath(WithBackslashes(e.path)).folder;
    return "copy " + holder + " into " + (folder.empty() ? "the application's folder" : folder) +
           " (" + e.setting + "=" + e.path + " takes every jar there)";
  }
  return "put " + holder + " on the class path: every class-path entry is taken, so replace "
         "one the application does not need, or make one a wildcard (dir\\*) and copy the "
         "jars into its folder";
}

Finding MissingFinding(const LaunchReport& report, const Group& group,
                       std::vector<Setting>* taken) {
  const MissingClass& first = *group.classes.front();
  bool many = group.classes.size() > 1;
  std::size_t atStart = static_cast<std::size_t>(std::count_if(
      group.classes.begin(), group.classes.end(), [](const MissingClass* m) { return m->atStart; }));
  // Before main: Java loads, links and initialises the main class first.
  std::string when;
  if (atStart == group.classes.size()) {
    when = " before main runs";
  } else if (atStart > 0) {
    when = ", " + std::to_string(atStart) + " of them before main runs";
  }
  std::string message = ClassList(group) + ", which " + DottedClassName(first.neededBy) +
                        (many ? " and others need" : " needs") + when +
                        (many ? ", are" : ", is") + " in no class-path entry and not in the runtime";
  message += group.atStart
      ? ": Java stops with NoClassDefFoundError before the application starts, as it loads, "
        "links and initialises the main class"
      : ": the application starts, and fails with NoClassDefFoundError when it first uses " +
            std::string(many ? "them" : "it");
  std::string feature = FeatureOf(first.name, report.runtime.featureRelease);
  if (!feature.empty()) message += "; " + DottedClassName(group.package) + " is " + feature;
  if (!first.lookAlike.empty()) message += "; " + first.lookAlike;
  std::string fix = "add the jar that holds " + DottedClassName(group.package) + " to the application's "
                    "folder and name it in an empty class-path entry";
  std::vector<LineEdit> edits;
  if (!group.holder.empty()) {
    message += "; " + group.holder + " holds " + (many ? "them" : "it") + ", and no entry names it";
    const SettingReport* setting = SettingFor(report, group.holder, taken);
    if (setting != nullptr && (setting->line != 0 || report.configLine != 0)) {
      fix = SetSettingFix(report, *setting, group.holder);
      edits = SetSetting(report, *setting, group.holder);
    } else {
      fix = CopyIntoWildcard(report, group.holder);
    }
  }
  return Finding{group.atStart ? Code::ClassMissingAtStart : Code::ClassMissingAfterStart,
                 report.Get(Setting::MainClass).line, message, fix, edits};
}

}  // namespace

std::string DescribeDamaged(const DamagedClass& damaged) {
  switch (damaged.why) {
    case RefusedCopy::Unreadable:
    case RefusedCopy::NotAClassFile:
      return damaged.detail;
    case RefusedCopy::DeclaresAnother:
      return "it declares " + DottedClassName(damaged.detail) + " instead";
    case RefusedCopy::NewerThanRuntime:
      return "it is " + DescribeVersion(damaged.majorVersion, damaged.minorVersion) +
             ", newer than the runtime's Java " + std::to_string(damaged.runtimeRelease);
    case RefusedCopy::InvalidVersion:
      return "it is one " + DescribeVersion(damaged.majorVersion, damaged.minorVersion);
  }
  return damaged.detail;
}

std::string DescribeWalkBound(const Dependencies& d) {
  switch (d.bound) {
    case WalkBound::None: return "";
    case WalkBound::ClassesWalked:
      return "the walk read " + std::to_string(d.boundAt) + " class files and went no further";
    case WalkBound::ClassesReached:
      return "the walk reached " + std::to_string(d.boundAt) + " classes and kept no more";
    case WalkBound::PlacesNotLookedAt: return "places on the class path could not be looked at";
  }
  return "";
}

void WalkFromMainClass(LaunchReport* report) {
  const MainClass& main = report->mainClass;
  if (!main.found || main.stop || !main.searched) return;
  std::string internal = InternalClassName(main.name);
  ClassWorld& world = ClassWorldOf(*report);
  Dependencies& dependencies = report->dependencies;
  dependencies = WalkDependencies(internal, &world);
  if (dependencies.missing.empty()) return;
  const ClassFinder& finder = world.Finder();
  if (!finder.Skipped().empty()) report->finderSkipped = finder.Skipped();
  for (MissingClass& m : dependencies.missing) {
    m.foundIn = finder.Holders(m.name);
    // Jakarta EE renamed javax.* to jakarta.*: a jar of the new name does
    // not serve code built for the old.
    if (m.foundIn.empty() && m.name.compare(0, 6, "javax/") == 0) {
      std::string renamed = "jakarta/" + m.name.substr(6);
      std::vector<std::string> holders = finder.Holders(renamed);
      if (!holders.empty()) {
        m.lookAlike = holders.front() + " holds " + DottedClassName(renamed) + ", its Jakarta EE "
                      "namesake, which code built for " + DottedClassName(PackageOf(m.name)) +
                      " cannot use: it needs a " + DottedClassName(PackageOf(m.name)) + " jar";
      }
    }
  }
}

void CheckDependencies(const LaunchReport& report, Findings* out) {
  const Dependencies& dependencies = report.dependencies;
  std::vector<Setting> taken;
  for (const Group& group : GroupMissing(dependencies)) {
    Finding finding = MissingFinding(report, group, &taken);
    // The entry written names a jar that is not there, and the class-path
    // finding could not say where it went: now it can.
    for (const Finding& entry : out->Kept()) {
      if (entry.code == Code::ClassPathEntryMissing && entry.edits.empty() &&
          !finding.edits.empty() && entry.line == finding.edits.front().line) {
        out->Refix(Code::ClassPathEntryMissing, entry.line, finding.fix, finding.edits);
        break;
      }
    }
    out->Add(std::move(finding));
  }
  for (const DamagedClass& d : dependencies.damaged) {
    out->Add({Code::ClassDamagedAfterStart, report.Get(Setting::MainClass).line,
              DottedClassName(d.name) + ", which " + DottedClassName(d.neededBy) + " needs, cannot be loaded from " +
                  d.place + ", the first place on the class path that holds it: " + DescribeDamaged(d) +
                  "; the application starts, and fails when it first uses it",
              "replace " + d.place + " with a good copy of the library"});
  }
}

namespace {

// The dependency findings again, after the runtime's own answer moved a
// class to or from the start.
void Refile(LaunchReport* report) {
  for (Code code : {Code::ClassMissingAtStart, Code::ClassMissingAfterStart,
                    Code::ClassDamagedAfterStart}) {
    report->findings.Withdraw(code);
  }
  CheckDependencies(*report, &report->findings);
}

}  // namespace

void TakeTheDryRunsLoad(LaunchReport* report) {
  bool moved = false;
  for (MissingClass& m : report->dependencies.missing) {
    if (m.atStart && !m.onlyByInitialisers) {
      m.atStart = false;
      moved = true;
    }
  }
  if (moved) Refile(report);
}

bool TakeTheDryRunsStop(LaunchReport* report, const std::string& words) {
  for (MissingClass& m : report->dependencies.missing) {
    if (m.atStart || words.find("NoClassDefFoundError: " + m.name) == std::string::npos) continue;
    m.atStart = true;
    m.neededBy = InternalClassName(report->mainClass.name);
    Refile(report);
    return true;
  }
  return false;
}

}  // namespace brindoka
