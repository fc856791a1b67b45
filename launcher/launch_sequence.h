// The launcher's whole run, as portable code: read the settings file, take the
// ten settings, compose the Java command's parameters, and hand the program
// name and parameter text to a platform's start operation. Nothing here
// touches the operating system beyond reading the settings file.
#ifndef BRINDOKA_LAUNCHER_LAUNCH_SEQUENCE_H
#define BRINDOKA_LAUNCHER_LAUNCH_SEQUENCE_H

#include <array>
#include <cstddef>

#include "launcher/growable_text.h"

namespace brindoka {

// Read from the process's current directory, not the executable's.
constexpr const char* kSettingsFileName = "Brindoka.Ini";
constexpr const char* kSettingsSection = "Config";

// The settings, in the order they are read.
enum class Setting : std::size_t {
  Client, Lib, Soap, Xerces, Mail, Activation,  // the class path, in order
  Conf, MainClass, Router,
  Javaw,  // the program to start
};
constexpr std::size_t kSettingCount = 10;

// The command's shape, as ComposeParameters lays it out and the check reads
// it back:
//   -classpath "client;lib;soap;xerces;mail;activation" mainclass router conf
// The class path's six settings in order, joined by ';' between the
// opening and the closing text; then the three words, each after a blank.
constexpr const char* kClassPathOpening = "-classpath \"";
constexpr const char* kClassPathSeparator = ";";
constexpr const char* kClassPathClosing = "\"";
constexpr const char* kWordSeparator = " ";
constexpr std::size_t kClassPathEntryCount = 6;
constexpr std::array<Setting, kClassPathEntryCount> kClassPathSettings = {
    Setting::Client, Setting::Lib, Setting::Soap, Setting::Xerces, Setting::Mail,
    Setting::Activation};
constexpr std::array<Setting, 3> kWordSettings = {Setting::MainClass, Setting::Router,
                                                  Setting::Conf};

struct SettingKey {
  const char* key;
  const char* defaultValue;  // never none: a none default skips the lookup
};
extern const std::array<SettingKey, kSettingCount> kSettingKeys;

struct LaunchCommand {
  std::array<GrowableText, kSettingCount> settings;  // as read
  GrowableText parameters;

  const GrowableText& Get(Setting setting) const {
    return settings[static_cast<std::size_t>(setting)];
  }
  const char* Program() const { return Get(Setting::Javaw).CStr(); }
};

class IniDocument;

// Reads the settings file at path (missing or unreadable: every setting takes
// its default), takes the settings and composes the parameter text:
//   -classpath "client;lib;soap;xerces;mail;activation" mainclass router conf
// by plain concatenation, values unchanged. Returns false, with nothing to
// start, when memory ran out on the way, reading the file included. The
// command must be fresh.
bool ComposeLaunchCommand(const char* settingsPath, LaunchCommand* command);

// The two halves of ComposeLaunchCommand, for a tool that reads the file its
// own way: the ten settings taken from a document (each copied before the
// next lookup), then the parameter text composed from them. False when
// memory ran out in either.
void TakeSettings(IniDocument& document, LaunchCommand* command);
bool ComposeParameters(LaunchCommand* command);

// The platform's way of starting a program; its result is not looked at.
using StartProgram = void (*)(const char* program, const char* parameters);

// The launcher's run in the current directory: composes the command from
// "Brindoka.Ini" and starts it, unless memory ran out. Always returns 0.
int RunLaunchSequence(StartProgram start);

}  // namespace brindoka

#endif  // BRINDOKA_LAUNCHER_LAUNCH_SEQUENCE_H
