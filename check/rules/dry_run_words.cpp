/*
 * Maps the runtime's dry-run output to the check's cause codes by plain substring matching against
 * a fixed table. CauseInRuntimeWords walks kWords in order and takes the first row whose every
 * phrase occurs in the words. The result's confirms list starts with that row's own code, followed
 * by the row's extra codes.
 */
#include "check/rules/dry_run_words.h"

#include <initializer_list>

#include "check/findings/finding_catalog.h"

namespace brindoka {
namespace {

// The runtime's words for each cause (all of them in its output), the most
// particular first.
struct Words {
  // Every phrase must be present: a two-phrase row such as "Could not find or load main class"
  // with "ClassNotFoundException" is narrower than either phrase alone.
  std::initializer_list<const char*> said;
  Code code;
  std::initializer_list<Code> confirms;
};

// The first matching row wins, so the wrong-name and initialisation rows must stay above the
// broader "Could not find or load main class" rows, which would otherwise take their output.
const Words kWords[] = {
    {{"Unrecognized option: "}, Code::RuntimeOptionUnknown, {}},
    {{"Unrecognized VM option"}, Code::RuntimeOptionUnknown, {}},
    {{"has been compiled by a more recent version"}, Code::MainClassNeedsNewerJava, {}},
    {{"Preview features are not enabled"}, Code::PreviewClassFile, {}},
    {{"compiled with preview features that are unsupported"}, Code::PreviewClassFile, {}},
    {{"was compiled with an invalid"}, Code::ClassFileVersionInvalid, {}},
    {{"sealing violation"}, Code::PackageSealed, {}},
    {{"digest error for"}, Code::ClassDigestMismatch, {}},
    {{"signer information does not match"}, Code::PackageSignersDiffer, {}},
    {{"Main method not found in class"}, Code::MainMethodMissing, {}},
    {{"Main method is not static in class"}, Code::MainMethodNotStatic, {}},
    {{"Main method must return a value of type void"}, Code::MainMethodNotVoid, {}},
    {{"NoClassDefFoundError", "(wrong name: "}, Code::MainClassWrongName, {}},
    {{"Unable to initialize main class", "NoClassDefFoundError"}, Code::MethodTypeNotFound,
     {Code::ClassMissingAtStart}},
    {{"ClassFormatError"}, Code::ClassFileInvalid, {Code::ClassDataDamaged}},
    {{"ClassCircularityError"}, Code::ClassFileInvalid, {}},
    {{"Could not find or load main class", "NoClassDefFoundError"}, Code::SuperclassNotFound,
     {Code::ClassDataDamaged, Code::ClassFileInvalid, Code::JarManifestInvalid}},
    {{"Could not find or load main class", "ClassNotFoundException"}, Code::MainClassNotFound,
     {Code::ClassDataDamaged, Code::JarManifestInvalid}},
};

bool SaysAll(const std::string& words, std::initializer_list<const char*> said) {
  for (const char* part : said) {
    if (words.find(part) == std::string::npos) return false;
  }
  return true;
}

}  // namespace

RuntimeCause CauseInRuntimeWords(const std::string& words) {
  for (const Words& w : kWords) {
    if (!SaysAll(words, w.said)) continue;
    // The named code comes first in confirms, so a model finding of that same code is confirmed
    // before the related ones listed.
    RuntimeCause cause{true, w.code, {w.code}};
    cause.confirms.insert(cause.confirms.end(), w.confirms.begin(), w.confirms.end());
    return cause;
  }
  // No row matched: known stays false.
  return {};
}

}  // namespace brindoka
