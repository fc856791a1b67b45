// Every limit of brindoka-check, with its reason. A settings file, a jar, a
// class file or a shortcut comes from anywhere, so each reader is bounded
// in what it reads, keeps and walks; where a bound stops a walk the report
// says that it did not look further rather than guess.
//
// A number that a finding's text or --explain shows is defined here once,
// as a macro that the catalog's texts spell into their words and as a
// constant the code uses; the static_asserts below tie the two, and tie the
// settings reader's own limit to the text that names it.
//
// Room base/: names, paths, text and limits; asks the system nothing and
// uses no other room of the check (only the settings library).
#ifndef BRINDOKA_CHECK_BASE_LIMITS_H
#define BRINDOKA_CHECK_BASE_LIMITS_H

#include <cstddef>
#include <cstdint>

#include "ini/ini_document.h"

// Turns a number macro into its digits in a string literal.
#define BRINDOKA_DIGITS_OF(number) #number
#define BRINDOKA_DIGITS(number) BRINDOKA_DIGITS_OF(number)

// The settings reader's piece: a longer line is read as several lines.
#define BRINDOKA_LINE_CHARACTERS 254
// How long the runtime's dry run may take before it is ended.
#define BRINDOKA_DRY_RUN_SECONDS 30

namespace brindoka {

static_assert(kPieceLength == BRINDOKA_LINE_CHARACTERS,
              "the texts that name the line limit must name the reader's own");

// ---- The settings file ----

// A file named as settings (not Brindoka.Ini) larger than this is no
// settings file; Brindoka.Ini itself is read whatever its size, as the
// launcher reads it.
constexpr std::uint64_t kMostSettingsBytes = 16u << 20;

// ---- Archives and class files ----

// The largest central directory read: room for over a million entries,
// and far below what a 32-bit process can hold.
constexpr std::uint64_t kMostDirectoryBytes = 256u << 20;
// The largest class file and manifest inflated: the largest real class
// files are a few MiB; the entry is inflated no further than this even
// when its directory lies.
constexpr std::uint64_t kMostClassFileBytes = 16u << 20;
constexpr std::uint64_t kMostManifestBytes = 16u << 20;
// Annotations within annotations, and type arguments within type
// arguments, read from a class file: real code nests a few deep; a hostile
// file may nest without end, and recursion must not follow it.
constexpr int kMostAnnotationDepth = 64;
constexpr int kMostSignatureDepth = 64;
// Jars and folders followed (class-path entries, wildcards' jars and what
// manifests add, each once): a real application has a few hundred.
constexpr std::size_t kMostClassPlaces = 4096;
// Jars kept open while their classes are read: far below any system's
// limit of open files.
constexpr std::size_t kMostOpenJars = 64;
// Classes the main class's loading rules read (its superclasses,
// interfaces and the types of its public methods, recursively).
constexpr std::size_t kMostClassesLoaded = 10000;
// The walk from the main class through what its code reaches: class files
// read, and classes kept by name (the runtime's included). A large desktop
// application reaches some tens of thousands.
constexpr std::size_t kMostClassesWalked = 200000;
constexpr std::size_t kMostClassesReached = 500000;

// The bounds of one check's world of classes, each from its constant above.
// A test lowers them to reach them and see what the report says was left
// out; the program never changes them.
struct ClassBounds {
  std::size_t places = kMostClassPlaces;
  std::size_t walked = kMostClassesWalked;
  std::size_t reached = kMostClassesReached;
};
// Class files read at once, on up to kMostWalkThreads threads (inflating
// them is most of the walk's time); a batch too small is read on one.
constexpr std::size_t kMostClassesPerBatch = 4096;
constexpr unsigned kMostWalkThreads = 4;
constexpr std::size_t kLeastClassesForThreads = 64;
// Files of a class folder looked at for near names.
constexpr std::size_t kMostFolderEntriesWalked = 50000;
// Near names offered for a class that is not found.
constexpr std::size_t kMostNearClasses = 10;
// The application's folder searched for a class that is nowhere on the
// class path: files looked at below it, and jars whose directories are read.
constexpr std::size_t kMostFinderFiles = 20000;
constexpr std::size_t kMostFinderJars = 500;
// ... and the class names it keeps from them (memory stays bounded
// whatever the jars hold).
constexpr std::size_t kMostFinderClasses = 200000;

// ---- The program and its runtime ----

// A Windows program's header (the DOS stub and the PE header's offset lie
// in its first 64 bytes; the PE header itself near it in every real file).
constexpr std::size_t kProgramHeadBytes = 4096;
// A runtime's release file is a few hundred bytes.
constexpr std::size_t kMostReleaseFileBytes = 64 * 1024;
// A shortcut is small: a larger file is no shortcut, and only its start is
// read.
constexpr std::size_t kMostShortcutBytes = 1u << 20;

// A runtime's own classes: Java 17's image holds about 27,000 in some 70
// modules, Java 8's rt.jar and its neighbours about 20,000; a runtime of
// more is no real one, and what lies beyond is not kept.
constexpr std::size_t kMostRuntimeClasses = 200000;
constexpr std::size_t kMostRuntimeModules = 4096;
// The module image's index is read whole (Java 17's is 1.5 MiB): a larger
// one is refused.
constexpr std::uint64_t kMostModuleIndexBytes = 64u << 20;

// ---- The dry run ----

// How long the runtime's dry run may take, and how much of its output is
// kept: enough for a stack trace's first lines, bounded against a runtime
// that prints without end.
constexpr int kDryRunSeconds = BRINDOKA_DRY_RUN_SECONDS;
constexpr std::size_t kMostDryRunOutput = 64 * 1024;
// How many lines of its output the report quotes.
constexpr std::size_t kDryRunErrorLines = 6;

// ---- A fleet's reports (--summary) ----

// Files read from the folder of reports, and the bytes of each: a report is
// some tens of KiB; a share of a few thousand PCs holds a few thousand.
constexpr std::size_t kMostFleetFiles = 100000;
constexpr std::size_t kMostFleetReportBytes = 16u << 20;
// PCs the text names for each verdict and code (the JSON names all).
constexpr std::size_t kMostFleetNamesShown = 20;

// ---- Findings ----

// Of each code only the first few findings are kept (a file can repeat one
// mistake a million times); every one is counted, and the lines of the next
// few are named.
constexpr std::size_t kFindingsKeptPerCode = 3;
constexpr std::size_t kFindingsNamedPerCode = 3;
// Missing classes the text report names one by one (the JSON names all).
constexpr std::size_t kMostMissingClassesShown = 20;
// Names further apart than this many edits are not near.
constexpr std::size_t kMostNameEdits = 2;

}  // namespace brindoka

#endif
