#include "launcher/launch_sequence.h"

#include <cerrno>

#include "ini/ini_document.h"

namespace brindoka {

const std::array<SettingKey, kSettingCount> kSettingKeys = {{
    {"client", ""},
    {"lib", ""},
    {"soap", ""},
    {"xerces", ""},
    {"mail", ""},
    {"activation", ""},
    {"conf", ""},
    {"mainclass", ""},
    {"router", ""},
    {"javaw", "javaw"},
}};

// Each value is copied before the next lookup reuses the value buffer.
void TakeSettings(IniDocument& document, LaunchCommand* command) {
  for (std::size_t i = 0; i < kSettingCount; ++i) {
    command->settings[i].Append(document.GetString(
        kSettingsSection, kSettingKeys[i].key, kSettingKeys[i].defaultValue));
  }
}

namespace {

void AppendParameters(const LaunchCommand& command, GrowableText* text) {
  text->Append(kClassPathOpening);
  for (std::size_t i = 0; i < kClassPathEntryCount; ++i) {
    if (i > 0) text->Append(kClassPathSeparator);
    text->Append(command.Get(kClassPathSettings[i]));
  }
  text->Append(kClassPathClosing);
  for (Setting word : kWordSettings) {
    text->Append(kWordSeparator);
    text->Append(command.Get(word));
  }
}

bool Complete(const LaunchCommand& command) {
  for (const GrowableText& setting : command.settings) {
    if (setting.Failed()) return false;
  }
  return !command.parameters.Failed();
}

// A file that could not be read leaves every default; memory that ran out
// while reading it does not: the defaults would start a command the file
// never named.
bool ReadSettingsFile(const char* settingsPath, IniDocument* document) {
  errno = 0;
  if (document->Read(settingsPath) == 1) return true;
  return !document->HasOpenFile() && errno != ENOMEM;
}

}  // namespace

bool ComposeParameters(LaunchCommand* command) {
  AppendParameters(*command, &command->parameters);
  return Complete(*command);
}

bool ComposeLaunchCommand(const char* settingsPath, LaunchCommand* command) {
  {
    IniDocument document;
    if (!ReadSettingsFile(settingsPath, &document)) return false;
    TakeSettings(document, command);
    document.Close();
  }
  return ComposeParameters(command);
}

int RunLaunchSequence(StartProgram start) {
  LaunchCommand command;
  if (ComposeLaunchCommand(kSettingsFileName, &command)) {
    start(command.Program(), command.parameters.CStr());
  }
  return 0;
}

}  // namespace brindoka
