// Every kind of finding brindoka-check can report, declared once: its stable
// code, its severity, a one-line title, an explanation of a few sentences
// and the general fix. The reports, `--explain CODE`, the JSON Schema's list
// of codes and the README's table of codes are all made from this table or
// checked against it (a test keeps them equal), so none can drift. A
// finding carries the severity of its code.
//
// Adding a code: a name in Code and its row in kFindingKinds, in the same
// place (errors, warnings, then info); the compiler checks that the two
// agree, and a rule names it as Code::TheName, so a mistyped code does not
// compile. Numbers in the texts come from base/limits.h.
#ifndef BRINDOKA_CHECK_FINDINGS_FINDING_CATALOG_H
#define BRINDOKA_CHECK_FINDINGS_FINDING_CATALOG_H

#include <cstddef>
#include <string>

#include "check/base/limits.h"
#include "check/findings/finding.h"

namespace brindoka {

// The kinds of finding, one name per row of kFindingKinds and in the same order, so a name's value
// is its row's index. Code::NoSettingsFile is 0, and Code::Utf16File, the fifth name, is 4, which
// KindOf turns into kFindingKinds[4], the row whose code is "utf16-file". Because the value is a
// place in the table, inserting a name shifts every name after it; what stays fixed for users is
// the row's code text. Every value, Count included, must fit in unsigned char.
enum class Code : unsigned char {
  // Errors come first and run through ShortcutStartInMissing. RowsInOrder rejects an error row
  // that stands after a warning or info row, so a new error must go somewhere in this block.
  NoSettingsFile,
  // For a settings file that exists but cannot be opened as an ordinary file: a folder of that
  // name, a device, no right to read it, or a lock held by another program. The effect is the same
  // as NoSettingsFile: every setting takes its default.
  SettingsFileUnreadable,
  // Not about the launcher's own settings. Its row is for a folder the check itself was given that
  // does not exist, so nothing in it can be examined.
  FolderMissing,
  // Chosen when the path given to the check is an executable (Windows or ELF) or larger than any
  // settings file. Such a file is not read as settings at all.
  NotASettingsFile,
  // An error, not a warning: in UTF-16 every character carries a NUL byte, so the launcher finds
  // no header and no key, and every setting takes its default. Compare NulByte, a warning for a
  // stray NUL in an ANSI file, which cuts only one line.
  Utf16File,
  // Only an empty javaw= line. A missing javaw= key falls back to javaw and is not this finding. A
  // value that names something that cannot be found is ProgramNotFound.
  EmptyProgram,
  // Also covers a javaw= value that carries options after the program, such as javaw.exe -Xmx1g,
  // since the whole value is taken as one file name.
  ProgramNotFound,
  RuntimeIncomplete,
  // An empty mainclass= leaves Java with no class, so it prints its usage and loads nothing.
  MainClassEmpty,
  // Jar entries are matched case-sensitively even on Windows, so a name in the wrong case gives
  // this code inside a jar. In a folder the same name reaches the file and gives
  // MainClassWrongName instead.
  MainClassNotFound,
  // Reported when a class file is newer than the runtime: the row's example pairs class file
  // version 65.0 with a runtime that stops at 61.0. A class reached only after the start that has
  // the same trouble is ClassDamagedAfterStart instead.
  MainClassNeedsNewerJava,
  // The three main-method codes follow Java's own lookup. No public main(String[]) at all, or one
  // that is not public, is MainMethodMissing. One found but not static is MainMethodNotStatic. One
  // found but not returning void is MainMethodNotVoid.
  MainMethodMissing,
  MainMethodNotStatic,
  MainMethodNotVoid,
  // Rests on Windows folder lookups ignoring letter case. A mainclass= in the wrong case finds the
  // file, whose class then declares another name, so this code is reported rather than
  // MainClassNotFound.
  MainClassWrongName,
  SuperclassNotFound,
  MethodTypeNotFound,
  // Covers failures before main runs: in static initialisers, or in exception types the verifier
  // loads. Its row notes that Java's own dry run does not see these, so the check can report this
  // where DryRunFailed would not. The same missing class met only later is ClassMissingAfterStart,
  // a warning.
  ClassMissingAtStart,
  // For damaged compressed data inside a jar whose directory is intact. The first copy on the
  // class path decides, so a good later copy does not help.
  ClassDataDamaged,
  // A manifest line over 511 bytes makes the whole manifest unreadable. No class of that jar then
  // loads, and its Class-Path is not followed either.
  JarManifestInvalid,
  // Sealing is decided by the first class loaded from a package, as signers are for
  // PackageSignersDiffer. A later class from elsewhere, or a later jar that seals a package
  // already defined, stops the start.
  PackageSealed,
  // The runtime recomputes each signed class's digest while reading it. A class changed after
  // signing fails at that point.
  ClassDigestMismatch,
  PackageSignersDiffer,
  ClassFileInvalid,
  // Distinct from MainClassNeedsNewerJava: here the version is not too new but malformed. That
  // means below 45, or, from Java 12's 56 on, a non-zero minor version that does not mark preview
  // features. Preview features are PreviewClassFile.
  ClassFileVersionInvalid,
  // Minor version 65535 marks preview features. The launcher cannot pass --enable-preview, so such
  // classes cannot run under it at all.
  PreviewClassFile,
  // A word starting with - before the main class that the runtime does not know. The same word, if
  // known, is RuntimeOptionBeforeClass (info); after the class it is RuntimeOptionAsArgument (a
  // warning). The three differ only in where the word stands and whether the runtime knows it.
  RuntimeOptionUnknown,
  // Kept for dry-run words that match no rule. When the words name a known cause, that cause's own
  // code is used and the words become its evidence.
  DryRunFailed,
  // This and ShortcutStartInMissing end the error block. The other shortcut findings are warnings,
  // because the launcher still starts.
  ShortcutUnreadable,
  ShortcutStartInMissing,
  // First warning. From here through ClassDamagedAfterStart the application starts but may not do
  // what was meant. A new warning must go inside this block, before SettingLeftEmpty, or
  // RowsInOrder fails.
  HeaderNearMiss,
  KeyNearMiss,
  EntryBeforeHeader,
  SecondConfigSection,
  // Only the first line of a repeated key in [Config] is read, just as only the first [Config] is
  // read (SecondConfigSection, just above).
  RepeatedKey,
  // A line past the launcher's limit is read in pieces: the value is cut at the limit, and the
  // rest is taken as a line of its own.
  LongLine,
  BracketEntryEndsSection,
  // A warning, not an error: only what follows the NUL on its own line is lost. A NUL after every
  // character is the UTF-16 case, Utf16File.
  NulByte,
  // Text mode ends the file at Ctrl-Z, so every line after it is lost, not just the rest of one
  // line as with NulByte.
  CtrlZ,
  NoConfigSection,
  // Narrowly router= missing while conf= is set: router then adds no argument, and conf's value
  // moves up to be the first argument. A setting that is merely unset, with no such shift, is
  // SettingLeftEmpty (info).
  SettingNotSet,
  QuoteInValue,
  // Only mainclass, router and conf are affected. The launcher quotes the class path itself, so
  // blanks there are harmless, as QuoteInValue's row says.
  BlankInArgument,
  // The Java launcher on Windows expands * and ? outside quotes against the current folder, the
  // one the launcher starts in.
  WildcardInArgument,
  // The same word as RuntimeOptionBeforeClass, but after the class. There it becomes an argument
  // of the application, and the runtime keeps its default.
  RuntimeOptionAsArgument,
  // A .bat or .cmd named in javaw= runs through cmd.exe, which gives & | < > ^ % in the values its
  // own meaning.
  BatchProgram,
  // A warning because java.exe does work. The application starts, but with a console window, and
  // closing that window ends it.
  ConsoleProgram,
  ClassPathEntryMissing,
  ClassPathEntryNotAJar,
  ClassPathWildcardEmpty,
  ClassPathFolderOfJars,
  // For drive or network paths this system cannot look at. A share that cannot be reached is
  // ClassPathShareUnreachable. A needed class found in none of the places the check could look at
  // is ClassNotChecked.
  ClassPathEntryNotChecked,
  // Paired with ClassPathManifestEntrySkipped (info). The same skipped manifest name becomes this
  // warning only when a class the start needs is missing and that place is the likely one to hold
  // it.
  ManifestClassPathMissing,
  ClassPathShareUnreachable,
  // The launcher hands over bytes as the ANSI code page reads them, so text saved as UTF-8 arrives
  // mis-encoded. Under Windows-1252 each accented letter arrives as two odd characters.
  Utf8InValue,
  DryRunTimedOut,
  // Its explanation tells the user the verdict is then undecided, with exit status 6. That figure
  // is written into the text itself, not taken from base/limits.h the way the long-line and
  // dry-run numbers are.
  ClassNotChecked,
  // The runtime's dry run outranks the rules here. Its row says the check's errors are taken back
  // and named in this warning, because the runtime loaded the main class.
  DryRunDisagrees,
  ShortcutStartInEmpty,
  // Mapped drives belong to one user's session, so an elevated program or another session cannot
  // see the Start in folder.
  ShortcutStartInMappedDrive,
  // The shortcut works but starts another program, so the launcher's settings play no part.
  ShortcutTargetNotLauncher,
  // With ClassDamagedAfterStart it closes the warning block. The two cover code reached from the
  // main class after the start, and mirror ClassMissingAtStart and ClassDataDamaged, which stop
  // the start itself.
  ClassMissingAfterStart,
  ClassDamagedAfterStart,
  // First info row. SettingLeftEmpty, ClassPathManifestEntrySkipped and RuntimeOptionBeforeClass
  // change nothing and must stay last.
  SettingLeftEmpty,
  ClassPathManifestEntrySkipped,
  RuntimeOptionBeforeClass,
  // Must stay last. Its value is the number of codes before it, 66, which the loops and the
  // row-count check use as the table's size. It has no row, so it must never be passed to KindOf,
  // which would index one past the table's end.
  Count  // not a code: how many there are
};

// One row of the table. It holds only enum values and pointers to string literals, so
// kFindingKinds can be constexpr and is read in place by KindOf, CodeNamed and ExplainFinding.
// ExplainFinding wraps each text to 78 columns at blanks. It prints code, severity and title as
// one paragraph, then explanation, javaSays, confirm, fix and example, with a blank line between
// paragraphs except between fix and example.
struct FindingKind {
  // Must equal the row's index in kFindingKinds. RowsInOrder checks this, which is what lets
  // KindOf find a row by the code's value alone.
  Code id;
  // The stable text that users type after --explain. CodeNamed compares it with std::string ==,
  // exactly and case-sensitively, so "No-Settings-File" names no code. RowsInOrder keeps it unique
  // across rows.
  const char* code;
  // Printed in brackets after the code, through SeverityName. Severities must never decrease from
  // one row to the next, so a row's severity fixes which block it stands in.
  Severity severity;
  // Printed first, after "code (severity): ", and wrapped together with that prefix, so a long
  // title spreads over more than one screen line.
  const char* title;        // one line
  // Printed as its own paragraph, with no prefix. Wrapped splits only at single blanks, so a path
  // or word longer than 78 characters stays whole on a line of its own.
  const char* explanation;  // a few sentences: what the launcher and Java do
  // Printed after "Fix: ", and followed directly by the example's paragraph, with no blank line
  // between them.
  const char* fix;          // the general fix
  // Printed as the third paragraph, after "What the user sees: ". A message quoted here is wrapped
  // at its blanks like any other text.
  const char* javaSays;     // what the user sees: the runtime's or Windows' words
  // Printed after "To see it by hand: " as the fourth paragraph, before the fix.
  const char* confirm;      // how to see it by hand on the PC
  // Printed last, after "For example: ". Like every text field, RowsWhole requires it to be
  // neither null nor empty.
  const char* example;      // a fix as written
};

// In the order the README lists them: errors, warnings, then info.
inline constexpr FindingKind kFindingKinds[] = {
    // Errors: the application will not start.
    {Code::NoSettingsFile, "no-settings-file", Severity::Error,
     "there is no Brindoka.Ini in the folder the launcher starts in",
     "The launcher reads Brindoka.Ini from the folder it is started in (a shortcut's \"Start "
     "in\"), not from its own folder. Without the file every setting takes its default and no "
     "main class is named, so Java stops at once.",
     "Put Brindoka.Ini in the folder the launcher starts in, or set the shortcut's \"Start in\" "
     "to the folder that holds it; a file saved as Brindoka.Ini.txt must be renamed.",
     "Nothing from the launcher; Java says: Error: Could not find or load main class "
     "(or prints its usage, with no class named).",
     "dir \"C:\\App\\Brindoka.Ini\" in the folder the shortcut's Start in names; Explorer "
     "hides .txt: dir /b Brindoka.Ini*.",
     "ren \"C:\\App\\Brindoka.Ini.txt\" Brindoka.Ini"},
    {Code::SettingsFileUnreadable, "settings-file-unreadable", Severity::Error,
     "Brindoka.Ini is there but cannot be read",
     "The launcher reads Brindoka.Ini as an ordinary file. A folder of that name, a device, "
     "or a file the user has no right to read (or that another program holds locked) gives "
     "no settings: every setting takes its default and Java has no class to run. Copying a "
     "good file over an unreadable one keeps the old file's permissions.",
     "Remove a folder of that name; give the users who start the application read access to "
     "the file itself (icacls \"C:\\App\\Brindoka.Ini\" /grant Users:R).",
     "Nothing from the launcher; Java has no class to run, as with no settings file.",
     "icacls \"C:\\App\\Brindoka.Ini\" shows who may read it; dir /a shows whether it is a "
     "folder (<DIR>).",
     "icacls \"C:\\App\\Brindoka.Ini\" /grant Users:R"},
    {Code::FolderMissing, "folder-missing", Severity::Error,
     "the folder named is not there",
     "The folder given to the check does not exist, so there is nothing the launcher could "
     "read there.",
     "Correct the folder's name; the check names the folders beside it that are near.",
     "Nothing: the check was named a folder that is not there.",
     "dir \"C:\\App\" shows whether the folder is there.",
     "brindoka-check.exe \"C:\\Program Files\\App\""},
    {Code::NotASettingsFile, "not-a-settings-file", Severity::Error,
     "the file named is a program or far too large to be settings",
     "The file given to the check is an executable (Windows or ELF) or larger than any settings "
     "file, so it is not read as one: the launcher reads Brindoka.Ini, not itself.",
     "Name the folder, or the Brindoka.Ini in it.",
     "Nothing: the file named is not read as settings.",
     "dir shows its size; a program starts with MZ.",
     "brindoka-check.exe \"C:\\App\" (the folder, not Brindoka.exe)"},
    {Code::Utf16File, "utf16-file", Severity::Error,
     "the settings file is saved as UTF-16 (Notepad's \"Unicode\")",
     "The launcher reads the file byte by byte in the ANSI code page. In UTF-16 every character "
     "comes with a NUL byte, so no header and no key is found and every setting takes its "
     "default.",
     "Save the file as ANSI (in Notepad: Save As, Encoding ANSI).",
     "Error: Could not find or load main class, since no setting is read.",
     "Notepad's Save As dialog shows Encoding: UTF-16 LE (or Unicode).",
     "Save As, Encoding ANSI, in Notepad."},
    {Code::EmptyProgram, "empty-program", Severity::Error,
     "javaw= is empty, so no program is started",
     "An empty javaw= hands the shell an empty program name and nothing starts; the default "
     "javaw applies only when the key is missing altogether.",
     "Delete the javaw= line to start javaw, or name the runtime's javaw.exe.",
     "Nothing starts: Windows is asked to start a program with no name.",
     "findstr /b javaw= Brindoka.Ini shows the empty line.",
     "delete the line javaw=, or javaw=C:\\Program Files\\Java\\jre\\bin\\javaw.exe"},
    {Code::ProgramNotFound, "program-not-found", Severity::Error,
     "the program javaw= names is not found",
     "The shell looks for the program in its App Paths key, the folder the launcher starts in, "
     "the system folders and PATH; a value with a folder is taken as it stands. A value with "
     "more than a program (javaw.exe -Xmx1g) names no file.",
     "Name the Java runtime's javaw.exe with its folder; runtime options go in "
     "JAVA_TOOL_OPTIONS.",
     "Windows: \"Windows cannot find 'javaw'\" (or nothing at all, since the launcher "
     "shows no message).",
     "where javaw in a command prompt; dir the path javaw= names.",
     "javaw=C:\\Program Files\\Eclipse Adoptium\\jre-17\\bin\\javaw.exe"},
    {Code::RuntimeIncomplete, "runtime-incomplete", Severity::Error,
     "javaw= names a launcher in a folder that is no whole Java runtime",
     "javaw.exe needs the rest of its runtime: the Java VM (bin\\server\\jvm.dll or "
     "bin\\client\\jvm.dll) and the runtime's classes (lib\\modules, or lib\\rt.jar up to "
     "Java 8). A runtime folder copied half, or a javaw.exe copied alone, stops before it "
     "loads any class.",
     "Install the runtime again, or copy its whole folder (robocopy SOURCE TARGET /E), or "
     "name a whole runtime's javaw.exe in javaw=.",
     "Error: missing `server' JVM at `...\\bin\\server\\jvm.dll', or Error: could not "
     "find java.dll.",
     "dir \"C:\\App\\jre\\bin\\server\\jvm.dll\" \"C:\\App\\jre\\lib\\modules\".",
     "robocopy \"C:\\Program Files\\Java\\jre-17\" \"C:\\App\\jre\" /E"},
    {Code::MainClassEmpty, "main-class-empty", Severity::Error,
     "mainclass= is empty, so Java has no class to run",
     "Without a main class the Java runtime has nothing to start and stops with its usage "
     "message.",
     "Name the class to run: mainclass=com.example.Main.",
     "Java prints its usage (\"Usage: javaw [options] <mainclass> [args...]\") and ends.",
     "findstr /b mainclass= Brindoka.Ini.",
     "mainclass=com.example.client.Main"},
    {Code::MainClassNotFound, "main-class-not-found", Severity::Error,
     "the main class is in no class-path entry",
     "Java looks for the class in the class-path entries in order and stops with \"Could not "
     "find or load main class\" when none holds it. Jar entries are case-sensitive even on "
     "Windows; the name is a class name (com.example.Main), not a file name.",
     "Correct mainclass= to the exact name, or add the jar that holds the class.",
     "Error: Could not find or load main class com.example.Main / Caused by: "
     "java.lang.ClassNotFoundException.",
     "jar tf C:\\App\\lib\\client.jar | findstr Main.class (in the jar tool of a JDK).",
     "mainclass=com.example.client.Main"},
    {Code::MainClassNeedsNewerJava, "main-class-needs-newer-java", Severity::Error,
     "a class is compiled for a newer Java than the runtime",
     "A class file newer than the runtime stops it with UnsupportedClassVersionError (\"has "
     "been compiled by a more recent version of the Java Runtime\").",
     "Name a newer runtime in javaw=, or build the classes with --release for the runtime's "
     "version.",
     "java.lang.UnsupportedClassVersionError: ... has been compiled by a more recent "
     "version of the Java Runtime (class file version 65.0), this version of the Java "
     "Runtime only recognizes class file versions up to 61.0.",
     "\"C:\\App\\jre\\bin\\java.exe\" -version names the runtime; javap -v shows the class's "
     "major version.",
     "javaw=C:\\Program Files\\Eclipse Adoptium\\jre-21\\bin\\javaw.exe"},
    {Code::MainMethodMissing, "main-method-missing", Severity::Error,
     "the main class has no public static void main(String[])",
     "Java takes main the way Class.getMethod does: public, taking String[], declared by the "
     "class or inherited from a superclass. A private or package-private main, or one taking "
     "other parameters, does not count: \"Main method not found in class\".",
     "Give the class public static void main(String[] args), or name the class that has one.",
     "Error: Main method not found in class com.example.Main, please define the main "
     "method as: public static void main(String[] args).",
     "javap -cp C:\\App\\lib\\client.jar com.example.Main lists its methods.",
     "mainclass= naming the class that has public static void main(String[] args)"},
    {Code::MainMethodNotStatic, "main-method-not-static", Severity::Error,
     "the main method is not static",
     "Java finds the public main(String[]) but cannot call it without an object: \"Main method "
     "is not static in class\".",
     "Declare it as public static void main(String[] args).",
     "Error: Main method is not static in class com.example.Main.",
     "javap -cp C:\\App\\lib\\client.jar com.example.Main shows main without static.",
     "public static void main(String[] args), built again"},
    {Code::MainMethodNotVoid, "main-method-not-void", Severity::Error,
     "the main method returns a value",
     "Java requires main to return void: \"Main method must return a value of type void\".",
     "Declare it as public static void main(String[] args).",
     "Error: Main method must return a value of type void in class com.example.Main.",
     "javap -cp C:\\App\\lib\\client.jar com.example.Main shows main's return type.",
     "public static void main(String[] args), built again"},
    {Code::MainClassWrongName, "main-class-wrong-name", Severity::Error,
     "the class file declares another class than its path says",
     "A class file at com/example/Main.class must declare com.example.Main; otherwise Java "
     "stops with NoClassDefFoundError (wrong name). Folder lookups ignore letter case on "
     "Windows, so mainclass= in the wrong case reaches the file and fails this way.",
     "Name the class as it is declared, letter case included, or rebuild the jar.",
     "Error: Could not find or load main class com.example.main / Caused by: "
     "java.lang.NoClassDefFoundError: com/example/main (wrong name: com/example/Main).",
     "jar tf C:\\App\\lib\\client.jar | findstr /i main.class shows the entry's letter "
     "case.",
     "mainclass=com.example.Main"},
    {Code::SuperclassNotFound, "superclass-not-found", Severity::Error,
     "a superclass or interface of the main class is nowhere",
     "Loading a class loads its superclass and interfaces first; one in no class-path entry "
     "stops Java with NoClassDefFoundError.",
     "Add the jar that holds it to the class path.",
     "Error: Could not find or load main class com.example.Main / Caused by: "
     "java.lang.NoClassDefFoundError: com/example/Base.",
     "jar tf each jar of the class path | findstr Base.class.",
     "lib=lib\\base.jar"},
    {Code::MethodTypeNotFound, "method-type-not-found", Severity::Error,
     "a type named by a public method of the main class is nowhere",
     "Before it starts, Java looks up main among the public methods of the main class, which "
     "loads every type those methods name; one that is nowhere stops it with \"Unable to "
     "initialize main class\".",
     "Add the jar that holds it to the class path.",
     "Error: Unable to initialize main class com.example.Main / Caused by: "
     "java.lang.NoClassDefFoundError: com/example/Widget.",
     "javap -cp C:\\App\\lib\\client.jar com.example.Main lists the types its public "
     "methods name.",
     "soap=lib\\widgets.jar"},
    {Code::ClassMissingAtStart, "class-missing-at-start", Severity::Error,
     "a class needed before main runs is nowhere",
     "Before main runs, Java initialises the main class: its static initialiser runs, and "
     "those of its superclasses and of every class they set off, and the verifier loads the "
     "exception types their code catches. A class they need that is in no class-path entry "
     "and not in the runtime stops the start with NoClassDefFoundError. Java's own dry run "
     "does not initialise the main class, so it does not see this.",
     "Add the jar that holds the class to the class path; the finding names it when it is in "
     "the application's folder.",
     "Exception in thread \"main\" java.lang.NoClassDefFoundError: "
     "org/apache/commons/logging/LogFactory at com.example.Main.<clinit>.",
     "javap -c -p -cp C:\\App\\lib\\client.jar com.example.Main shows the static {} block "
     "and the classes it uses.",
     "lib=lib\\commons-logging.jar"},
    {Code::ClassDataDamaged, "class-data-damaged", Severity::Error,
     "a class's data in its jar is damaged",
     "The jar's directory is intact but the class's compressed data does not inflate to the "
     "size the directory gives, so Java cannot load it; the first copy on the class path "
     "decides even when a later one is good.",
     "Replace the jar with an intact build.",
     "Error: Could not find or load main class com.example.Main / Caused by: "
     "java.lang.ClassNotFoundException (or java.util.zip.ZipException).",
     "jar tf C:\\App\\lib\\client.jar (or any unzip tool's test) reports the damaged "
     "entry.",
     "copy \\\\server\\release\\lib\\client.jar C:\\App\\lib\\client.jar"},
    {Code::JarManifestInvalid, "jar-manifest-invalid", Severity::Error,
     "a class lies in a jar whose manifest Java cannot read",
     "Java reads a jar's META-INF/MANIFEST.MF before it loads a class from it; a line longer "
     "than 511 bytes (in any section) makes the whole manifest unreadable, so no class of "
     "that jar loads (\"Could not find or load main class\") and its Class-Path is not "
     "followed. The jar tool never writes such a line; a manifest written by hand or by "
     "another tool may.",
     "Build the jar again with the jar tool, or break the long line: a line that starts with "
     "one blank goes on with the line before it.",
     "Error: Could not find or load main class com.example.Main / Caused by: "
     "java.lang.ClassNotFoundException.",
     "jar xf C:\\App\\lib\\client.jar META-INF/MANIFEST.MF, then look for a line longer "
     "than 511 bytes.",
     "jar cfm client.jar manifest.txt -C classes . (the jar tool wraps long lines)"},
    {Code::PackageSealed, "package-sealed", Severity::Error,
     "a sealed package's classes come from more than one place",
     "A jar's manifest may seal a package (Sealed: true in its main section, or in a section "
     "Name: com/example/): then every class of that package must come from that jar. The "
     "first class loaded from a package decides where it comes from; a class of it from "
     "another place, or a later jar that seals a package already defined, stops Java with "
     "SecurityException: sealing violation.",
     "Put every class of the package in one jar, or remove Sealed: true from the manifest.",
     "Exception in thread \"main\" java.lang.SecurityException: sealing violation: "
     "package com.example is sealed.",
     "jar xf app.jar META-INF/MANIFEST.MF and look for Sealed: true.",
     "put com\\example\\Base.class into app.jar, or remove Sealed: true and build it "
     "again"},
    {Code::ClassDigestMismatch, "class-digest-mismatch", Severity::Error,
     "a signed jar's class was changed after it was signed",
     "A signed jar's manifest records a digest of each class; the runtime computes it again "
     "as it reads the class, and one that differs (the class was replaced or patched after "
     "signing) stops it with SecurityException: digest error.",
     "Replace the jar with the one as it was signed, or sign it again after the change.",
     "Exception in thread \"main\" java.lang.SecurityException: SHA-256 digest error for "
     "com/example/Main.class.",
     "jarsigner -verify -verbose C:\\App\\lib\\client.jar names the entry that changed.",
     "copy the jar as it was signed from the vendor's release"},
    {Code::PackageSignersDiffer, "package-signers-differ", Severity::Error,
     "classes of one package have different signers",
     "The first class loaded from a package decides its signers; every later class of the "
     "package must have the same (a class added unsigned to a signed jar's package, or one "
     "from a jar signed by someone else), or Java stops with SecurityException: signer "
     "information does not match signer information of other classes in the same package.",
     "Sign every jar that holds classes of the package with the same signer, or keep "
     "unsigned classes out of a signed package.",
     "Exception in thread \"main\" java.lang.SecurityException: class "
     "\"com.example.Base\"'s signer information does not match signer information of "
     "other classes in the same package.",
     "jarsigner -verify -verbose on each jar shows which entries are signed, and by "
     "whom.",
     "jarsigner -keystore vendor.p12 lib\\base.jar vendor"},
    {Code::ClassFileInvalid, "class-file-invalid", Severity::Error,
     "a class file is not valid",
     "The bytes are no valid class file (truncated, or not one at all): ClassFormatError.",
     "Replace the jar or folder with an intact build.",
     "Error: LinkageError occurred while loading main class ... "
     "java.lang.ClassFormatError: ... (Incompatible magic value, Truncated class "
     "file).",
     "javap -v -cp C:\\App\\lib\\client.jar com.example.Main fails on the same class.",
     "copy \\\\server\\release\\lib\\client.jar C:\\App\\lib\\client.jar"},
    {Code::ClassFileVersionInvalid, "class-file-version-invalid", Severity::Error,
     "a class file's version is one Java calls invalid",
     "A class file's version must be 45 or higher, and from Java 12's (56) on its minor "
     "version must be 0 (or mark preview features). A class file whose version was changed "
     "after javac wrote it, or written by a broken tool, stops Java with "
     "UnsupportedClassVersionError (\"compiled with an invalid major version\" or \"invalid "
     "non-zero minor version\").",
     "Build the class again with javac, and replace the jar that holds it.",
     "java.lang.UnsupportedClassVersionError: com/example/Main (class file version "
     "61.1) was compiled with an invalid non-zero minor version.",
     "javap -v shows the minor and major version of the class.",
     "javac --release 17 -d classes src\\com\\example\\Main.java, and the jar built again"},
    {Code::PreviewClassFile, "preview-class-file", Severity::Error,
     "a class is compiled with preview features",
     "Classes built with --enable-preview run only when the runtime is given --enable-preview, "
     "which the launcher cannot give.",
     "Build the classes without --enable-preview.",
     "java.lang.UnsupportedClassVersionError: Preview features are not enabled for "
     "com/example/Main (class file version 61.65535). Try running with "
     "'--enable-preview'.",
     "javap -v shows minor version 65535.",
     "javac --release 17 (without --enable-preview), and the jar built again"},
    {Code::RuntimeOptionUnknown, "runtime-option-unknown", Severity::Error,
     "mainclass= gives a runtime option the runtime does not know",
     "The Java launcher takes every word that starts with - before the main class as an "
     "option; one the runtime does not know (a misspelled -Xmx, an -XX: setting of another "
     "runtime) stops it with \"Unrecognized option\" before it loads any class.",
     "Correct the option's spelling, or remove it from mainclass=.",
     "Unrecognized option: -Xmax512m / Error: Could not create the Java Virtual "
     "Machine.",
     "\"C:\\App\\jre\\bin\\java.exe\" -Xmax512m -version shows the same error.",
     "mainclass=-Xmx512m com.example.Main"},
    {Code::DryRunFailed, "dry-run-failed", Severity::Error,
     "the Java runtime's own dry run stopped, in words no rule knows",
     "The check ran java --dry-run with the launcher's parameters: the runtime created its VM, "
     "tried to load and validate the main class and stopped. Where its words name a cause the "
     "check knows, the finding is that cause's code (the check's own finding of it takes the "
     "words as evidence); this code is for words no rule knows, quoted as they stand.",
     "Mend what the runtime names.",
     "As quoted in the finding: the runtime's own words.",
     "Start the application once from a command prompt in its folder, with java.exe in "
     "place of javaw.exe, to see the same words.",
     "what the runtime's words name"},
    {Code::ShortcutUnreadable, "shortcut-unreadable", Severity::Error,
     "the shortcut cannot be read",
     "The file is no shortcut the shell can read.",
     "Make the shortcut again: right-click Brindoka.exe, Send to, Desktop.",
     "Nothing: Windows cannot open the shortcut.",
     "Right-click the shortcut, Properties: Windows shows an error or an empty Target.",
     "right-click Brindoka.exe, Send to, Desktop (create shortcut)"},
    {Code::ShortcutStartInMissing, "shortcut-start-in-missing", Severity::Error,
     "the shortcut's \"Start in\" folder is not there",
     "The launcher is started in the shortcut's \"Start in\" folder; when it is not there the "
     "shell cannot start it.",
     "Set \"Start in\" to the folder that holds Brindoka.Ini.",
     "Windows: \"The folder specified in the Start in box is not valid\".",
     "Right-click the shortcut, Properties, Start in.",
     "Start in: C:\\Program Files\\Vendor\\App"},

    // Warnings: it will start, but may not do what was meant.
    {Code::HeaderNearMiss, "header-near-miss", Severity::Warning,
     "a line looks like [Config] but is another header",
     "A header counts only when it is exactly [Config] (any letter case). Blanks, a comment, a "
     "byte-order mark (UTF-8 with BOM) or a stray carriage return make another section, and "
     "the settings below it are not read.",
     "Write the line as [Config] with nothing else on it; save the file as ANSI.",
     "Nothing from the launcher; the settings below the line take their defaults.",
     "findstr /n \"[Config\" Brindoka.Ini shows the line as it is.",
     "[Config]"},
    {Code::KeyNearMiss, "key-near-miss", Severity::Warning,
     "a key looks like a setting but is another key",
     "Blanks and tabs around a key count as part of it, and so does a misspelling: the "
     "launcher looks up the exact key, so this line sets nothing it reads.",
     "Write the key exactly, with no blanks around =.",
     "Nothing; the setting takes its default (empty, or javaw).",
     "findstr /n /i \"client\" Brindoka.Ini shows the line as written.",
     "client=lib\\client.jar"},
    {Code::EntryBeforeHeader, "entry-before-header", Severity::Warning,
     "a setting stands above the first header",
     "Lines above the first section header belong to no section and are never read.",
     "Move the line under [Config].",
     "Nothing; the setting takes its default.",
     "The line stands above the first [ ] header in Notepad.",
     "the line moved below [Config]"},
    {Code::SecondConfigSection, "second-config-section", Severity::Warning,
     "a second [Config] section",
     "Only the first [Config] section is read; a second one is ignored.",
     "Move its lines into the first [Config] and delete the second header.",
     "Nothing; the second block's settings are ignored.",
     "findstr /n /i \"[Config]\" Brindoka.Ini lists both headers.",
     "one [Config] with every setting under it"},
    {Code::RepeatedKey, "repeated-key", Severity::Warning,
     "a setting is given twice",
     "Only the first line of a key in [Config] is read; later ones change nothing.",
     "Delete the line that is not read, or move the value meant into the first.",
     "Nothing; only the first line is read.",
     "findstr /n /i \"mainclass=\" Brindoka.Ini lists every line that sets it.",
     "delete the line not meant"},
    {Code::LongLine, "long-line", Severity::Warning,
     "a line is longer than " BRINDOKA_DIGITS(BRINDOKA_LINE_CHARACTERS) " characters",
     "The launcher reads " BRINDOKA_DIGITS(BRINDOKA_LINE_CHARACTERS) " characters of a line at a time; the rest is read as a line of its "
     "own.",
     "Keep every line within " BRINDOKA_DIGITS(BRINDOKA_LINE_CHARACTERS) " characters: a path "
     "can be written relative to the folder the launcher starts in, or its folders moved to "
     "shorter names.",
     "Nothing; the rest of the line is read as another line, and the value is cut.",
     "Notepad's status bar (Col) at the line's end shows its length.",
     "client=lib\\client.jar (a path relative to the folder the launcher starts in)"},
    {Code::BracketEntryEndsSection, "bracket-entry-ends-section", Severity::Warning,
     "a line holding [ and ] ends the section",
     "A line that holds both [ and ] is read as a section header, so [Config] ends there.",
     "Remove the brackets from the value, or move the line below the settings.",
     "Nothing; the settings below the line take their defaults.",
     "findstr /n \"[\" Brindoka.Ini shows the values that hold brackets.",
     "conf=site\\client.properties"},
    {Code::NulByte, "nul-byte", Severity::Warning,
     "a NUL byte ends a line early", "What follows a NUL byte on its line is not read.",
     "Remove the NUL bytes; save the file as ANSI.",
     "Nothing; what follows the NUL on its line is not read.",
     "A hex editor, or findstr /n /r \"[^ -~]\" Brindoka.Ini, shows the odd bytes.",
     "the file saved again as ANSI from Notepad"},
    {Code::CtrlZ, "ctrl-z", Severity::Warning,
     "a Ctrl-Z byte ends the file early",
     "The launcher reads the file in text mode, where a Ctrl-Z byte ends it.",
     "Remove the Ctrl-Z byte.",
     "Nothing; the lines after the Ctrl-Z are not read.",
     "type Brindoka.Ini stops where the file seems to end.",
     "the Ctrl-Z (0x1A) removed in an editor that shows it"},
    {Code::NoConfigSection, "no-config-section", Severity::Warning,
     "there is no [Config] section",
     "Without [Config] every setting takes its default and no main class is named.",
     "Add a line [Config] above the settings.",
     "Nothing; every setting takes its default, and Java has no class to run.",
     "findstr /n /i \"[Config]\" Brindoka.Ini finds nothing.",
     "[Config]"},
    {Code::SettingNotSet, "setting-not-set", Severity::Warning,
     "router= is not set while conf= is",
     "A missing router= is empty and adds no argument, so conf's value arrives as the "
     "application's first argument instead of its second.",
     "Add the line router= with the value meant under [Config].",
     "The application receives conf's value as its first argument.",
     "findstr /n /i \"router=\" Brindoka.Ini finds nothing.",
     "router=router.example.com:7000"},
    {Code::QuoteInValue, "quote-in-value", Severity::Warning,
     "a double quote in a value changes the command's quoting",
     "The launcher puts the class path between double quotes and the other values as they "
     "stand, so a quote inside a value moves where Java splits the arguments.",
     "Remove the double quote; the class path needs none, even with blanks.",
     "Depends on the quote: an argument split or joined, or Error: Could not find or "
     "load main class.",
     "The report's list of arguments shows how Java receives them.",
     "client=lib\\client.jar (no quotes: the launcher quotes the class path)"},
    {Code::BlankInArgument, "blank-in-argument", Severity::Warning,
     "a blank splits a value into several arguments",
     "mainclass, router and conf are not quoted by the launcher, so a blank in one makes "
     "several arguments.",
     "Remove the blanks, or put router or conf between double quotes.",
     "The application receives two arguments where one was meant.",
     "The report's list of arguments shows how Java receives them.",
     "conf=\"C:\\My Settings\\client.properties\""},
    {Code::WildcardInArgument, "wildcard-in-argument", Severity::Warning,
     "a * or ? in an argument is replaced by file names",
     "The Java launcher on Windows replaces an argument holding * or ? outside quotes with the "
     "names of the matching files in the current folder.",
     "Put the value between double quotes, or avoid * and ?.",
     "The application receives the names of matching files instead of the word.",
     "dir *.properties in the folder the launcher starts in shows what it would be "
     "replaced with.",
     "conf=\"client*.properties\""},
    {Code::RuntimeOptionAsArgument, "runtime-option-as-argument", Severity::Warning,
     "a runtime option comes after the main class",
     "Everything after the main class goes to the application, so -Xmx512m there is an "
     "argument of the application, not an option of the runtime.",
     "Give runtime options in the JAVA_TOOL_OPTIONS environment variable.",
     "The application receives -Xmx512m as an argument; the runtime keeps its default.",
     "The report's list of arguments shows the option after the class.",
     "mainclass=-Xmx512m com.example.Main"},
    {Code::BatchProgram, "batch-program", Severity::Warning,
     "javaw= names a batch file",
     "The shell runs a .bat or .cmd file through cmd.exe, which acts on & | < > ^ % in the "
     "parameters.",
     "Name javaw.exe itself, or keep & | < > ^ % out of every value.",
     "cmd.exe runs the parameters by its own rules; & | < > ^ % act on them.",
     "type the batch file named in javaw=.",
     "javaw=C:\\Program Files\\Java\\jre\\bin\\javaw.exe"},
    {Code::ConsoleProgram, "console-program", Severity::Warning,
     "javaw= names java.exe, the console launcher",
     "java.exe is the Java launcher for console programs: started by the shell it opens a "
     "console window that stays open for as long as the application runs, and closing it "
     "ends the application. javaw.exe, beside it in the same bin folder, starts the same "
     "application without a window of its own.",
     "Name javaw.exe in javaw=, in the same folder.",
     "A console window opens beside the application and stays open; closing it ends "
     "the application.",
     "Start the application: a black console window appears.",
     "javaw=C:\\App\\jre\\bin\\javaw.exe"},
    {Code::ClassPathEntryMissing, "class-path-entry-missing", Severity::Warning,
     "a class-path entry is not there",
     "Java skips an entry that is not there. Relative entries are taken from the folder the "
     "launcher starts in; Java expands only dir\\* (not dir\\*.jar).",
     "Correct the path; the check names the files beside it that are near.",
     "Nothing by itself; Error: Could not find or load main class when the class was "
     "only there.",
     "dir \"C:\\App\\lib\\client.jar\".",
     "client=lib\\client.jar"},
    {Code::ClassPathEntryNotAJar, "class-path-entry-not-a-jar", Severity::Warning,
     "a class-path entry is no readable jar",
     "A file of zero bytes, a truncated download or a file that is no zip is skipped by Java.",
     "Replace it with the intact jar.",
     "Nothing by itself; Java skips it, so its classes are missing.",
     "jar tf C:\\App\\lib\\client.jar reports that it is no zip file.",
     "copy \\\\server\\release\\lib\\client.jar C:\\App\\lib\\client.jar"},
    {Code::ClassPathWildcardEmpty, "class-path-wildcard-empty", Severity::Warning,
     "a wildcard entry stands for no jar",
     "dir\\* stands for every .jar directly in dir; there is none, or the folder is missing.",
     "Correct the folder, or put the jars there.",
     "Nothing by itself; the classes the jars would hold are missing.",
     "dir \"C:\\App\\lib\\*.jar\".",
     "client=lib\\*"},
    {Code::ClassPathFolderOfJars, "class-path-folder-of-jars", Severity::Warning,
     "a folder entry holds jars, which Java does not search",
     "A folder on the class path is searched for classes, not for the jars in it.",
     "Write the entry as dir\\* to take every jar in it.",
     "Nothing by itself; Java looks in the folder for classes, not in its jars.",
     "dir \"C:\\App\\lib\" lists jars and no class files.",
     "lib=lib\\*"},
    {Code::ClassPathEntryNotChecked, "class-path-entry-not-checked", Severity::Warning,
     "a class-path entry cannot be looked at here",
     "A drive or network path cannot be looked at from this system.",
     "Run brindoka-check.exe on the PC itself.",
     "Depends on the PC: the check could not look at the path.",
     "dir the path on the PC itself, as the user who starts the application.",
     "brindoka-check.exe on the PC itself"},
    {Code::ManifestClassPathMissing, "manifest-class-path-missing", Severity::Warning,
     "a jar's Class-Path names a place that is not there, and a class is missing",
     "Java follows a jar's manifest Class-Path, relative to the jar's folder, and skips a "
     "name that is not there. When a class the start needs is in no class-path entry, such "
     "a place is the likely one that should hold it (a library the application's jar "
     "expects beside it).",
     "Put the jar where the manifest names it, or correct the manifest and build the jar "
     "again.",
     "Error: Could not find or load main class (or NoClassDefFoundError) for the class "
     "that place should hold.",
     "jar xf app.jar META-INF/MANIFEST.MF shows the Class-Path; dir the places it "
     "names.",
     "copy lib\\more\\ok.jar to where the manifest names it"},
    {Code::ClassPathShareUnreachable, "class-path-share-unreachable", Severity::Warning,
     "a class-path entry's network share cannot be reached",
     "The share cannot be reached from here, so whether the entry is there is not known; "
     "mapped drives are not seen by other sessions.",
     "Check that the share is reachable for the user who starts the launcher.",
     "Nothing by itself; the classes on the share are missing while it cannot be "
     "reached.",
     "dir \\\\server\\share as the user who starts the application.",
     "client=C:\\App\\lib\\client.jar (a local copy)"},
    {Code::Utf8InValue, "utf8-in-value", Severity::Warning,
     "a value is saved as UTF-8",
     "The launcher hands over the bytes as the ANSI code page reads them, so José saved as "
     "UTF-8 arrives as JosÃ© under Windows-1252.",
     "Save the file as ANSI.",
     "The value reaches Java mis-encoded: JosÃ© for José.",
     "Notepad's Save As dialog shows Encoding: UTF-8.",
     "Save As, Encoding ANSI, in Notepad."},
    {Code::DryRunTimedOut, "dry-run-timed-out", Severity::Warning,
     "the Java runtime's dry run did not end in time",
     "The runtime did not answer within " BRINDOKA_DIGITS(BRINDOKA_DRY_RUN_SECONDS) " s and was ended, so whether it starts is not known.",
     "Run the check again; if it recurs, start the application once by hand.",
     "Nothing conclusive: the runtime did not finish loading the class in time.",
     "Start the application by hand and watch whether it opens.",
     "run the check again"},
    {Code::ClassNotChecked, "class-not-checked", Severity::Warning,
     "a class the start needs is only where the check could not look",
     "Some class-path places cannot be looked at where the check runs (a drive or share "
     "natively, a share that does not answer, more places than the check follows), and a "
     "class the start needs is in none of the others. Whether the application starts cannot "
     "be told: the verdict says so and the exit status is 6, neither \"will start\" nor "
     "\"will not start\".",
     "Run brindoka-check.exe on the PC itself, as the user who starts the application, or "
     "see by hand that the places named hold the class.",
     "Depends on the places the check could not read.",
     "On the PC: jar tf each unreachable jar | findstr Main.class, as the user who "
     "starts the application.",
     "brindoka-check.exe on the PC itself"},
    {Code::DryRunDisagrees, "dry-run-disagrees", Severity::Warning,
     "the Java runtime started although the check's rules found an error",
     "The runtime's own dry run loaded the main class; it decides, so the application will "
     "start: the check's errors are taken back and named in this warning.",
     "Nothing to mend in the settings; please report the disagreement.",
     "The runtime loaded the main class, so the application starts.",
     "Start the application by hand.",
     "nothing; report the disagreement"},
    {Code::ShortcutStartInEmpty, "shortcut-start-in-empty", Severity::Warning,
     "the shortcut's \"Start in\" is empty",
     "With no \"Start in\" the folder the launcher reads its settings from depends on what "
     "starts the shortcut.",
     "Set \"Start in\" to the folder that holds Brindoka.Ini.",
     "The launcher reads Brindoka.Ini from whatever folder starts it (often "
     "C:\\Windows\\System32).",
     "Right-click the shortcut, Properties, Start in is empty.",
     "Start in: C:\\Program Files\\Vendor\\App"},
    {Code::ShortcutStartInMappedDrive, "shortcut-start-in-mapped-drive", Severity::Warning,
     "the shortcut starts in a mapped network drive",
     "Other sessions and programs run as administrator do not see a user's mapped drives.",
     "Use the share's UNC path (\\\\server\\share\\...) or a local folder.",
     "Elevated programs and other sessions see no such drive: the settings are not "
     "found.",
     "net use shows the drive as a network connection.",
     "Start in: \\\\server\\share\\App"},
    {Code::ShortcutTargetNotLauncher, "shortcut-target-not-launcher", Severity::Warning,
     "the shortcut does not start Brindoka.exe",
     "The shortcut starts another program, so the launcher's settings are not what starts.",
     "Point the shortcut's Target at Brindoka.exe.",
     "The program the shortcut names starts, not Brindoka.exe.",
     "Right-click the shortcut, Properties, Target.",
     "Target: C:\\Program Files\\Vendor\\App\\Brindoka.exe"},

    {Code::ClassMissingAfterStart, "class-missing-after-start", Severity::Warning,
     "a class the application's code reaches is nowhere",
     "Followed from the main class, the application's code names a class that is in no "
     "class-path entry and not in the runtime. The application starts, and fails with "
     "NoClassDefFoundError when it first uses the feature that needs the class: a library "
     "left out, misspelled or moved, or a package Java 11 removed from the runtime "
     "(javax.activation, JAXB, JAX-WS, CORBA) on a newer Java than the application was "
     "built for.",
     "Add the jar that holds the class to the class path; the finding names it, and the line "
     "to write, when it is in the application's folder.",
     "Exception in thread \"AWT-EventQueue-0\" java.lang.NoClassDefFoundError: "
     "javax/activation/DataHandler, at the first mail sent.",
     "jdeps -verbose:class -cp the class path lists what each class names; jar tf JAR | "
     "findstr DataHandler.class finds the jar that holds it.",
     "activation=lib\\javax.activation-1.2.0.jar"},
    {Code::ClassDamagedAfterStart, "class-damaged-after-start", Severity::Warning,
     "a class the application's code reaches cannot be loaded",
     "Followed from the main class, the application's code reaches a class whose copy on the "
     "class path (the first, which Java takes) is damaged, declares another class, or is "
     "compiled for a newer Java than the runtime. The application starts, and fails when it "
     "first loads the class.",
     "Replace the jar that holds the damaged copy with a good one, or a runtime new enough "
     "for it.",
     "java.lang.ClassFormatError, java.lang.NoClassDefFoundError (wrong name) or "
     "java.lang.UnsupportedClassVersionError when the class is first used.",
     "jar tf JAR lists the entry; javap -v -cp JAR the.Class shows its version.",
     "replace lib\\mail.jar with the vendor's copy"},

    // Info: worth knowing, changes nothing.
    {Code::SettingLeftEmpty, "setting-left-empty", Severity::Info,
     "a setting is not set, so it is empty",
     "An empty class-path entry is harmless (Java reads it as the folder the launcher starts "
     "in), and so are missing router= and conf= when the application needs no arguments.",
     "Nothing; write key= to leave it empty on purpose.",
     "Nothing: an empty class-path entry is the folder the launcher starts in.",
     "findstr /n /i \"soap=\" Brindoka.Ini finds nothing.",
     "soap="},
    {Code::ClassPathManifestEntrySkipped, "class-path-manifest-entry-skipped", Severity::Info,
     "a jar's Class-Path names nothing Java can use",
     "Java follows a jar's manifest Class-Path, relative to the jar's folder, and skips a name "
     "that is not there or no jar.",
     "Nothing, unless a class the application needs is only there.",
     "Nothing; Java skips the name.",
     "jar xf app.jar META-INF/MANIFEST.MF shows the Class-Path.",
     "nothing, unless a class the application needs is only there"},
    {Code::RuntimeOptionBeforeClass, "runtime-option-before-class", Severity::Info,
     "mainclass= gives a runtime option before the class",
     "The Java launcher takes every word that starts with - before the main class as an "
     "option for itself or the Java VM (-Xmx512m, -Dname=value, -ea...), so "
     "mainclass=-Xmx512m com.example.Main starts com.example.Main with that option. After "
     "the class the same word goes to the application instead.",
     "Nothing. To give an option to every Java application of the user instead, set it in "
     "the JAVA_TOOL_OPTIONS environment variable.",
     "Nothing: the runtime takes the option.",
     "The report's list of arguments shows the option before the class.",
     "nothing; or setx JAVA_TOOL_OPTIONS \"-Xmx512m\" for every application of the user"},
};

// The kind of a code.
constexpr const FindingKind& KindOf(Code code) { return kFindingKinds[static_cast<std::size_t>(code)]; }

// The code named by its text; false when there is none.
bool CodeNamed(const std::string& text, Code* code);

// The text `brindoka-check --explain CODE` prints.
std::string ExplainFinding(const FindingKind& kind);

namespace catalog_checks {

// Compile-time string equality for RowsInOrder; std::strcmp cannot be used in a constant
// expression. It steps both pointers together while the characters agree and a has not ended.
constexpr bool SameText(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) ++a, ++b;
  // Equal only when both stopped on the same character, which after the loop means both on '\0'.
  // "abc" against "abcd" stops at a's '\0' facing 'd' and gives false. "abd" against "abc" stops
  // at 'd' facing 'c' and gives false.
  return *a == *b;
}

// Each row stands at its code's place; the codes are unique; the
// severities come in the README's order.
constexpr bool RowsInOrder() {
  // Runs to Code::Count rather than to the array's length. The row-count static_assert below keeps
  // the two equal. Everything here is evaluated by the compiler, so a broken table is a build
  // failure, not a runtime one.
  for (std::size_t i = 0; i < static_cast<std::size_t>(Code::Count); ++i) {
    // Each row's id must be its index. This also catches two rows with the same id and two rows
    // swapped, since then at least one of them stands in the wrong place.
    if (static_cast<std::size_t>(kFindingKinds[i].id) != i) return false;
    // Compares neighbouring rows only. A row's severity may equal or follow the one before it,
    // never precede it, and step by step this keeps the whole table in blocks in Severity's own
    // order.
    if (i > 0 && kFindingKinds[i].severity < kFindingKinds[i - 1].severity) return false;
    // Every pair is compared once: row i against rows 0 to i-1. Texts are checked apart from ids
    // because two rows with different ids could still share a text, and CodeNamed would then
    // always stop at the first.
    for (std::size_t j = 0; j < i; ++j) {
      // RowsWhole reports an empty or null code with its own message. A null code here would also
      // stop constant evaluation.
      if (SameText(kFindingKinds[i].code, kFindingKinds[j].code)) return false;
    }
  }
  // Reached only when every row has passed all three tests.
  return true;
}

// Every row says everything --explain prints.
constexpr bool RowsWhole() {
  // Covers every field ExplainFinding prints except severity. The id and severity are enum values,
  // which have no empty state to check.
  for (const FindingKind& kind : kFindingKinds) {
    // A braced list of the seven text fields, iterated as a std::initializer_list<const char*>. A
    // new text field added to FindingKind is checked only if it is added here too.
    for (const char* text : {kind.code, kind.title, kind.explanation, kind.fix, kind.javaSays,
                             kind.confirm, kind.example}) {
      // Rejects both a missing pointer and an empty literal "". An empty text would print a prefix
      // such as "Fix: " with nothing after it.
      if (text == nullptr || *text == '\0') return false;
    }
  }
  // True only if no text in any row was null or empty.
  return true;
}

}  // namespace catalog_checks

// Rows must match codes one to one in number. A name added to Code without a row, or a row without
// a name, fails here with the message below.
static_assert(sizeof kFindingKinds / sizeof kFindingKinds[0] == static_cast<std::size_t>(Code::Count),
              "every code has its row in kFindingKinds");
// Run at compile time, so a row left incomplete stops the build instead of printing an empty
// paragraph under --explain.
static_assert(catalog_checks::RowsWhole(),
              "every row has its title, explanation, fix, what the user sees, how to see it by "
              "hand and an example");
// Together with the size check above, this makes KindOf(code) always the row of that code, and
// CodeNamed's text lookup unambiguous.
static_assert(catalog_checks::RowsInOrder(),
              "kFindingKinds' rows stand in Code's order, each code once, errors before warnings "
              "before info");

}  // namespace brindoka

#endif
