// The administrator's words for the rule that stops the main class: the
// facts of the stop (java/main_class.h) as a finding's code, message and
// fix, in the runtime's own words where it has them.
#include <map>

#include "check/base/limits.h"
#include "check/base/text.h"
#include "check/findings/finding_catalog.h"
#include "check/rules/launch_rules.h"

namespace brindoka {
namespace {

// A method descriptor's parameters as Java source writes them:
// ([Ljava/lang/Object;I)V -> (Object[], int).
std::string JavaParameters(const std::string& descriptor) {
  // Maps a descriptor's one-letter primitive codes to their Java names; any other letter outside
  // an L...; name, such as a stray V, is shown as "?".
  static const std::map<char, const char*> kPrimitives = {
      {'B', "byte"}, {'C', "char"}, {'D', "double"}, {'F', "float"},
      {'I', "int"},  {'J', "long"}, {'S', "short"},  {'Z', "boolean"}};
  // The text starts as "(" alone, so a size above 1 means a parameter is already written and the
  // next one needs ", " before it.
  std::string out = "(";
  // Each '[' adds "[]" here until the element type is read, so "[[I" becomes "int[][]"; the text
  // is cleared after each parameter.
  std::string dimensions;
  // Starting at 1 skips the opening '(' and stopping at ')' leaves the return type unread.
  for (std::size_t at = 1; at < descriptor.size() && descriptor[at] != ')'; ++at) {
    char c = descriptor[at];
    if (c == '[') {
      dimensions += "[]";
      continue;
    }
    std::string type;
    if (c == 'L') {
      std::size_t end = descriptor.find(';', at);
      // A class name with no closing ';' ends the walk, and the parameters read so far are closed
      // with ")".
      if (end == std::string::npos) break;
      std::string name = descriptor.substr(at + 1, end - at - 1);
      // Keeps only the part after the last '/': "java/lang/Object" gives "Object". With no '/',
      // npos + 1 wraps to 0 and the whole name is kept.
      type = name.substr(name.find_last_of('/') + 1);
      // Moving to the ';' lets the loop's ++at step past the class name.
      at = end;
    } else {
      auto primitive = kPrimitives.find(c);
      type = primitive != kPrimitives.end() ? primitive->second : "?";
    }
    // Traced on ([Ljava/lang/Object;I)V: '[' gives "[]", then "Object[]" is written; 'I' gives ",
    // int"; ')' stops the walk, so the result is "(Object[], int)".
    out += (out.size() > 1 ? ", " : "") + type + dimensions;
    dimensions.clear();
  }
  return out + ")";
}

// What the class is to the main class: "a.b.C, the superclass of a.b.Main,".
std::string Relation(const MainClassStop& stop) {
  std::string name = DottedClassName(stop.className);
  // Every role except Main ends with a comma, so the phrase reads as an insertion before the rest
  // of the sentence. The return after the switch covers a role value outside the listed cases.
  switch (stop.role) {
    case ClassRole::Main: return "the main class " + name;
    case ClassRole::Superclass: return name + ", the superclass of " + stop.neededBy + ",";
    case ClassRole::Interface: return name + ", an interface of " + stop.neededBy + ",";
    case ClassRole::MethodType:
      return name + ", named by the public method " + stop.method + " of " + stop.neededBy + ",";
    case ClassRole::ThrownType:
      return name + ", named in the throws clause of the public method " + stop.method + " of " +
             stop.neededBy + ",";
  }
  return name;
}

// " in lib\app.jar ("client")", with the jar that added it.
std::string Where(const MainClassStop& stop) {
  // An empty addedBy means the place came straight from a setting, so no Class-Path note is added.
  std::string added = stop.addedBy.empty() ? "" : ", added by the Class-Path of " + stop.addedBy;
  return " in " + stop.place + added + " (\"" + stop.setting + "\")";
}

// The note that a later place's copy is not taken instead, when there is one.
std::string LaterCopy(const MainClassStop& stop) {
  // With no later copy, nothing is added, so callers can append the result unconditionally.
  if (stop.laterPlace.empty()) return "";
  return "; the copy in " + stop.laterPlace + " is not used: the first place on the class path "
         "that holds a class decides";
}

// Joins the signer names with ", ": {"A", "B"} gives "signed by A, B", and an empty list gives
// "unsigned".
std::string Signed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
  return text.empty() ? std::string("unsigned") : "signed by " + text;
}

// Describes a main method the class does have but that does not qualify; None adds nothing to the
// message.
std::string OwnMainHint(const MainClassStop& stop) {
  switch (stop.ownMain) {
    case MainClassStop::OwnMain::None: return "";
    case MainClassStop::OwnMain::NotPublic: return " (its main(String[]) is not public)";
    case MainClassStop::OwnMain::OtherParameters:
      return " (its main takes other parameters: main" + JavaParameters(stop.ownMainDescriptor) + ")";
  }
  return "";
}

// Builds the finding for the three main-method rules, quoting the words Java prints for each and
// adding the later-copy note when there is one.
MainClassProblem MainMethodProblem(const MainClassStop& stop) {
  std::string name = DottedClassName(stop.className);
  std::string where = Where(stop), later = LaterCopy(stop);
  const std::string declare = "declare it as public static void main(String[] args)";
  switch (stop.rule) {
    // When a later copy exists, the fix also suggests removing this copy. That text is appended
    // directly after "mainclass=".
    case MainClassRule::MainMissing:
      return {Code::MainMethodMissing,
              "the main class " + name + where + " has no method public static void "
                  "main(String[] args)" + OwnMainHint(stop) + ", so Java stops with \"Main "
                  "method not found in class " + name + "\"" + later,
              "give " + name + " a method public static void main(String[] args), or name the "
              "class that has one in mainclass=" +
                  (later.empty() ? "" : "; or remove this copy from " + stop.place)};
    case MainClassRule::MainNotStatic:
      // The declaring class is named separately only when it differs from the main class. Java's
      // quoted words always name the declaring class.
      return {Code::MainMethodNotStatic,
              "the main method of " + name + where +
                  (stop.declaring != name ? " (declared by " + stop.declaring + ")" : std::string()) +
                  " is not static, so Java stops with \"Main method is not static in class " +
                  stop.declaring + "\"" + later,
              declare};
    // Describe sends only MainMissing, MainNotStatic and MainNotVoid here, so the default case
    // stands for MainNotVoid.
    default:
      return {Code::MainMethodNotVoid,
              "the main method of " + name + where + " returns a value, so Java stops with "
                  "\"Main method must return a value of type void in class " + stop.declaring +
                  "\"" + later,
              declare};
  }
}

// The rules broken by a class's copy: where it is, and what in it stops Java.
MainClassProblem CopyProblem(const MainClassStop& stop, const std::string& runtimeVersion) {
  // For example, "the main class a.b.Main in lib\app.jar ("client")", the subject that every case
  // below continues.
  std::string what = Relation(stop) + Where(stop);
  std::string later = LaterCopy(stop);
  // The fix suggests removing the broken copy only when a later place also holds the class.
  std::string replace = "replace " + stop.place + " with an intact build" +
                        (later.empty() ? "" : ", or remove the broken copy from it");
  switch (stop.rule) {
    case MainClassRule::ManifestUnreadable:
      return {Code::JarManifestInvalid,
              what + " lies in a jar whose manifest the Java runtime cannot read (" + stop.detail +
                  "), so it loads no class from it and stops with \"Could not find or load main "
                  "class\" (ClassNotFoundException)" + later,
              "build " + stop.place + " again with the jar tool, which keeps every manifest line "
              "within " + std::to_string(kMostManifestLineBytes) + " bytes (a longer value goes "
              "on in lines that start with one blank)"};
    case MainClassRule::Sealed:
      // firstSeals decides which place's manifest holds the seal: the first place's, or this
      // one's, whose package was already defined from elsewhere. The fix names that same manifest.
      return {Code::PackageSealed,
              what + " is of the package " + stop.package + ", " +
                  (stop.firstSeals ? "which " + stop.firstPlace + " seals (" + stop.firstBy + " came from it)"
                                   : "which was defined from " + stop.firstPlace + " (by " + stop.firstBy +
                                         ") before " + stop.place + ", which seals it") +
                  ", so Java stops with SecurityException: sealing violation",
              "put every class of " + stop.package + " in one jar, or remove Sealed: true from the "
              "manifest of " + (stop.firstSeals ? stop.firstPlace : stop.place)};
    case MainClassRule::DataDamaged:
      return {Code::ClassDataDamaged, what + " cannot be read (" + stop.resource + ": " + stop.detail +
              "), so Java cannot load it" + later, replace};
    case MainClassRule::SignedDiffers:
      return {Code::ClassDigestMismatch,
              what + " is not the class its jar was signed with (its " + stop.detail + " digest "
                  "differs from the one the manifest records), so Java stops with "
                  "SecurityException: " + stop.detail + " digest error for " + stop.resource,
              "replace " + stop.place + " with the jar as it was signed, or sign it again after "
              "the change"};
    case MainClassRule::SignersDiffer:
      return {Code::PackageSignersDiffer,
              what + " is " + Signed(stop.signers) + ", but " + stop.packageBy + " of the same "
                  "package is " + Signed(stop.packageSigners) + ", so Java stops with "
                  "SecurityException: signer information does not match",
              "sign every jar that holds classes of the package with the same signer, or keep "
              "unsigned classes out of a signed package"};
    case MainClassRule::VersionInvalid:
      return {Code::ClassFileVersionInvalid,
              what + later + " is the class file version " + std::to_string(stop.majorVersion) + "." +
                  std::to_string(stop.minorVersion) + ", which no Java runtime loads: it stops "
                  "with UnsupportedClassVersionError (\"compiled with an invalid " +
                  (stop.minorInvalid ? "non-zero minor" : "major") + " version\")",
              replace + " (one javac wrote; a tool that changed the class file afterwards left a "
              "version Java calls invalid)"};
    case MainClassRule::NeedsNewerJava:
      return {Code::MainClassNeedsNewerJava,
              what + " is compiled for Java " + std::to_string(stop.compiledFor) + ", but the "
                  "runtime is Java " + std::to_string(stop.runtimeRelease) +
                  (runtimeVersion.empty() ? "" : " (" + runtimeVersion + ")") + ", which stops "
                  "with UnsupportedClassVersionError" + later,
              "name a Java " + std::to_string(stop.compiledFor) + " or newer runtime in javaw=, or "
              "build the classes with --release " + std::to_string(stop.runtimeRelease)};
    case MainClassRule::Preview:
      return {Code::PreviewClassFile,
              what + " is compiled with Java " + std::to_string(stop.compiledFor) + "'s preview "
                  "features, which the runtime runs only with --enable-preview, an option the "
                  "launcher cannot give" + later,
              "build the classes without --enable-preview"};
    case MainClassRule::NotAClassFile:
      return {Code::ClassFileInvalid, what + " is no valid class file (" + stop.resource + ": " +
              stop.detail + "), so Java stops with ClassFormatError" + later, replace};
    // The remaining rule is a class file that declares another name. It covers the main class and
    // the classes it needs.
    default: {
      // Naming the declared class mends it only where that class is found.
      bool renames = stop.role == ClassRole::Main && stop.declaredIsFound;
      MainClassProblem problem{
          Code::MainClassWrongName,
          what + " is the file " + stop.resource + ", which declares the class " +
              DottedClassName(stop.declared) + ", so Java stops with NoClassDefFoundError (wrong "
              "name: " + stop.declared + ")" + later,
          renames ? "name the class as it is declared, letter case included"
                  : "rebuild the jar so that each class lies at its package's path"};
      // The corrected, dotted name is carried only when renaming mends the launch: the class is
      // the main class and the declared class is found.
      if (renames) problem.mainClass = DottedClassName(stop.declared);
      return problem;
    }
  }
}

// Picks the builder by rule: Circular and ClassMissing are worded here, the three main-method
// rules go to MainMethodProblem, and all others go to CopyProblem.
MainClassProblem Describe(const MainClassStop& stop, const std::string& mainClass,
                          const std::string& runtimeVersion) {
  switch (stop.rule) {
    case MainClassRule::Circular:
      return {Code::ClassFileInvalid,
              Relation(stop) + " extends itself through its superclasses or interfaces, so Java "
              "stops with ClassCircularityError",
              "rebuild the classes from consistent sources"};
    case MainClassRule::ClassMissing: {
      // A type named by a public method of the main class makes Java fail while initialising the
      // main class, so its message quotes that wording and uses MethodTypeNotFound. Other roles
      // report SuperclassNotFound.
      bool ofMethod = stop.role == ClassRole::MethodType || stop.role == ClassRole::ThrownType;
      std::string says = ofMethod ? "\"Unable to initialize main class " + mainClass +
                                        "\" (NoClassDefFoundError: " + stop.className + ")"
                                  : "NoClassDefFoundError: " + stop.className;
      return {ofMethod ? Code::MethodTypeNotFound : Code::SuperclassNotFound,
              Relation(stop) + " is in no class-path entry, so Java stops with " + says,
              "add the jar that holds " + DottedClassName(stop.className) + " to the class path "
              "(an empty class-path setting, or the Class-Path of the application's jar)"};
    }
    case MainClassRule::MainMissing:
    case MainClassRule::MainNotStatic:
    case MainClassRule::MainNotVoid:
      return MainMethodProblem(stop);
    default:
      return CopyProblem(stop, runtimeVersion);
  }
}

}  // namespace

// Returns nothing when the check recorded no stop for the main class. Otherwise the stop is worded
// with the main class's name and the runtime's version string.
std::optional<MainClassProblem> MainClassProblemOf(const LaunchReport& report) {
  const MainClass& main = report.mainClass;
  if (!main.stop) return std::nullopt;
  return Describe(*main.stop, main.name, report.runtime.version);
}

}  // namespace brindoka
