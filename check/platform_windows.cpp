// brindoka-check's platform helpers on Windows: folders go through the wide
// API and are UTF-8 inside the tool.
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "check/check_platform.h"
#include "check/dry_run.h"

namespace brindoka {
namespace {

// Converts in two passes: the first measures the wide length, and the second fills a string of
// that size. The explicit input length means no terminator is counted. Empty or rejected input
// gives an empty string.
std::wstring Wide(const std::string& utf8) {
  int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                   nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], length);
  return wide;
}

// UTF-8 or, for codePage CP_ACP, the ANSI code page; empty when a character
// has no form there.
std::string Narrow(const std::wstring& wide, UINT codePage) {
  BOOL lossy = FALSE;
  // The lossy flag is only asked for when the target is not UTF-8, since CP_UTF8 does not take a
  // used-default-character pointer.
  BOOL* lossyFlag = codePage == CP_UTF8 ? nullptr : &lossy;
  int length = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()),
                                   nullptr, 0, nullptr, lossyFlag);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), &narrow[0],
                      length, nullptr, lossyFlag);
  // One character with no form in the code page empties the whole result.
  return lossy ? std::string() : narrow;
}

}  // namespace

bool IsFolder(const std::string& path) {
  DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  // An error result has every bit set, so it is ruled out before the folder bit is tested.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool PathExists(const std::string& path) {
  return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::uint64_t FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return 0;
  // The two 32-bit halves are joined; a failed query gives 0.
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(Wide(folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::wstring name = found.cFileName;
    // Only folders are kept, . and .. left out, and the names are sorted by UTF-8 bytes.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && name != L"." && name != L"..") {
      names.push_back(Narrow(name, CP_UTF8));
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

// Changes the current folder of the whole process.
bool EnterFolder(const std::string& path) {
  return SetCurrentDirectoryW(Wide(path).c_str()) != 0;
}

std::string CurrentFolder() {
  // The first call returns the size including the terminator, and the second returns the length
  // without it, which the resize keeps.
  DWORD length = GetCurrentDirectoryW(0, nullptr);
  std::wstring folder(length, L'\0');
  length = GetCurrentDirectoryW(length, &folder[0]);
  folder.resize(length);
  return Narrow(folder, CP_UTF8);
}

// UTF-8 to ANSI through UTF-16. The result is empty when a character has no ANSI form.
std::string NarrowFileName(const std::string& name) { return Narrow(Wide(name), CP_ACP); }

namespace {

std::string Utf8FromAnsi(const char* ansi) {
  // A length of -1 makes the count include the terminator, which the resize below removes. If the
  // conversion fails, the one-character buffer still lets that resize leave an empty string.
  int length = MultiByteToWideChar(CP_ACP, 0, ansi, -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi, -1, &wide[0], length);
  wide.resize(wide.size() - 1);
  return Narrow(wide, CP_UTF8);
}

}  // namespace

ShellLink ReadShortcut(const std::string& path) {
  ShellLink link;
  // problem stays set unless the shell loads the shortcut, and it is cleared only when every field
  // has been read.
  link.problem = "the shell cannot read it as a shortcut";
  // Uninitialised only when this call's CoInitialize succeeded, S_FALSE included.
  bool initialised = SUCCEEDED(CoInitialize(nullptr));
  IShellLinkA* shell = nullptr;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&shell))) &&
      SUCCEEDED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Load(Wide(path).c_str(), STGM_READ))) {
    char text[MAX_PATH * 4] = {};
    shell->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
    link.target = Utf8FromAnsi(text);
    // Reset between getters, so a getter that writes nothing cannot repeat the previous field's
    // text.
    text[0] = '\0';
    shell->GetArguments(text, sizeof text);
    link.arguments = Utf8FromAnsi(text);
    text[0] = '\0';
    shell->GetWorkingDirectory(text, MAX_PATH);
    link.workingDirectory = Utf8FromAnsi(text);
    link.valid = true;
    link.problem.clear();
  }
  if (file != nullptr) file->Release();
  if (shell != nullptr) shell->Release();
  if (initialised) CoUninitialize();
  return link;
}

bool IsMappedDrive(const std::string& path) {
  // Only drive-letter paths are checked; a UNC path gives false.
  if (path.size() < 2 || path[1] != ':') return false;
  std::string root = path.substr(0, 2) + "\\";
  return GetDriveTypeA(root.c_str()) == DRIVE_REMOTE;
}

namespace {

bool IsFile(const std::string& path) {
  // The path goes to the ANSI API, the same encoding FindProgram receives its name in.
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

// The program's name as the launcher hands it over, in the ANSI code page.
FoundProgram FindProgram(const std::string& program, const std::string& folder) {
  if (program.empty()) return {};
  if (program.find_first_of("/\\:") != std::string::npos) {
    // A leading slash or backslash, or any colon, counts as absolute; any other path is joined
    // under folder.
    bool absolute = program[0] == '\\' || program[0] == '/' || program.find(':') != std::string::npos;
    std::string path = absolute ? program : folder + "\\" + program;
    // Tried as written, then with .exe. The first candidate that is not a folder is returned in
    // its ANSI form.
    for (const std::string& candidate : {path, path + ".exe"}) {
      if (IsFile(candidate)) return {candidate, "as written"};
    }
    return {};
  }
  // The shell's own search, from the folder the launcher starts in: its
  // App Paths key (the user's, then the machine's), then the search path
  // with .exe added to a bare name.
  std::string withExe = program;
  // .exe is added only when the name has no dot at all.
  if (withExe.find('.') == std::string::npos) withExe += ".exe";
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    std::string key = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + withExe;
    char value[MAX_PATH] = {};
    DWORD size = sizeof value;
    // The key's default value holds the program's path, and size is counted in bytes. The value is
    // used only if it names a file.
    if (RegGetValueA(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) ==
            ERROR_SUCCESS && IsFile(value)) {
      return {value, "by the shell's App Paths key"};
    }
  }
  std::string inFolder = folder + "\\" + withExe;
  if (IsFile(inFolder)) return {inFolder, "in the folder the launcher starts in"};
  char found[MAX_PATH] = {};
  char* name = nullptr;
  // With no path given, SearchPathA uses the system's default search order. .exe is added only to
  // a name with no extension.
  if (SearchPathA(nullptr, program.c_str(), ".exe", MAX_PATH, found, &name) > 0 && IsFile(found)) {
    return {found, "on the search path (the system folders, then PATH)"};
  }
  return {};
}

namespace {

// The subkeys of a key, in one registry view.
std::vector<std::wstring> Subkeys(HKEY root, const std::wstring& path, REGSAM view) {
  std::vector<std::wstring> names;
  HKEY key;
  // A key that cannot be opened gives an empty list.
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS) return names;
  wchar_t name[256];
  for (DWORD i = 0;; ++i) {
    // Reset on every pass because RegEnumKeyExW writes the name's length back into it.
    DWORD length = 256;
    if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
      break;
    }
    names.emplace_back(name, length);
  }
  RegCloseKey(key);
  return names;
}

std::wstring RegistryText(HKEY root, const std::wstring& path, const wchar_t* value, REGSAM view) {
  wchar_t text[MAX_PATH] = {};
  DWORD size = sizeof text;
  // The RRF flag reads in the same registry view that Subkeys opened. Any failure gives an empty
  // string.
  if (RegGetValueW(root, path.c_str(), value, RRF_RT_REG_SZ | (view == KEY_WOW64_32KEY
                   ? RRF_SUBKEY_WOW6432KEY : RRF_SUBKEY_WOW6464KEY), nullptr, text, &size) !=
      ERROR_SUCCESS) {
    return L"";
  }
  return text;
}

// Where each vendor's installer records a runtime's folder: the key under
// SOFTWARE, the subkey below each version, and the value.
struct VendorKey {
  // below goes after the version subkey; when it is empty, the value is read from the version
  // subkey itself.
  const wchar_t* key;
  const wchar_t* below;
  const wchar_t* value;
};
constexpr VendorKey kVendorKeys[] = {
    {L"SOFTWARE\\JavaSoft\\Java Runtime Environment", L"", L"JavaHome"},
    {L"SOFTWARE\\JavaSoft\\JRE", L"", L"JavaHome"},
    {L"SOFTWARE\\JavaSoft\\Java Development Kit", L"", L"JavaHome"},
    {L"SOFTWARE\\JavaSoft\\JDK", L"", L"JavaHome"},
    {L"SOFTWARE\\Eclipse Adoptium\\JRE", L"\\hotspot\\MSI", L"Path"},
    {L"SOFTWARE\\Eclipse Adoptium\\JDK", L"\\hotspot\\MSI", L"Path"},
    {L"SOFTWARE\\Microsoft\\JDK", L"\\hotspot\\MSI", L"Path"},
    {L"SOFTWARE\\Azul Systems\\Zulu", L"", L"InstallationPath"},
    {L"SOFTWARE\\BellSoft\\Liberica", L"", L"InstallationPath"},
};

// The folders runtimes are usually installed in, below Program Files.
constexpr const wchar_t* kVendorFolders[] = {L"Java", L"Eclipse Adoptium", L"Zulu",
                                             L"BellSoft", L"Amazon Corretto", L"Microsoft"};

bool IsFileW(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void AddJavaw(std::wstring home, std::vector<std::string>* found) {
  while (!home.empty() && home.back() == L'\\') home.pop_back();
  std::wstring javaw = home + L"\\bin\\javaw.exe";
  if (home.empty() || !IsFileW(javaw)) return;
  std::string path = Narrow(javaw, CP_ACP);  // as the settings file would hold it
  for (const std::string& known : *found) {
    // Compared without regard to case, since one install can be found under several keys, views
    // and folders.
    if (_stricmp(known.c_str(), path.c_str()) == 0) return;
  }
  // A path the ANSI code page cannot hold narrows to empty and is left out.
  if (!path.empty()) found->push_back(path);
}

}  // namespace

std::vector<std::string> InstalledJavaw() {
  std::vector<std::string> found;
  // The machine's keys first, then the user's, each in the 64-bit and then the 32-bit view; the
  // Program Files folders are searched after that.
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    for (REGSAM view : {KEY_WOW64_64KEY, KEY_WOW64_32KEY}) {
      for (const VendorKey& vendor : kVendorKeys) {
        for (const std::wstring& version : Subkeys(root, vendor.key, view)) {
          std::wstring path = std::wstring(vendor.key) + L"\\" + version + vendor.below;
          AddJavaw(RegistryText(root, path, vendor.value, view), &found);
        }
      }
    }
  }
  for (const wchar_t* variable : {L"ProgramFiles", L"ProgramFiles(x86)", L"ProgramW6432"}) {
    wchar_t programFiles[MAX_PATH] = {};
    if (GetEnvironmentVariableW(variable, programFiles, MAX_PATH) == 0) continue;
    for (const wchar_t* vendor : kVendorFolders) {
      std::wstring folder = std::wstring(programFiles) + L"\\" + vendor;
      WIN32_FIND_DATAW entry;
      HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &entry);
      if (search == INVALID_HANDLE_VALUE) continue;
      do {
        std::wstring name = entry.cFileName;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != L"." && name != L"..") {
          AddJavaw(folder + L"\\" + name, &found);
        }
      } while (FindNextFileW(search, &entry));
      FindClose(search);
    }
  }
  // A byte-order sort, so the order does not show where each entry was found.
  std::sort(found.begin(), found.end());
  return found;
}

bool RunsElevated() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  bool elevated = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
                  elevation.TokenIsElevated != 0;
  CloseHandle(token);
  return elevated;
}

namespace {

// Collects a pipe's output on a thread of its own, since reading an
// anonymous pipe cannot wait with a time limit.
struct Collector {
  HANDLE pipe;
  std::string output;
};

DWORD WINAPI Collect(void* context) {
  auto* collector = static_cast<Collector*>(context);
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(collector->pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    std::size_t room = kMostDryRunOutput - std::min(collector->output.size(), kMostDryRunOutput);
    collector->output.append(buffer, std::min<std::size_t>(room, got));
  }
  return 0;
}

}  // namespace

ProcessResult RunProgram(const std::string&, const std::vector<std::string>&,
                         const std::string& commandLine) {
  ProcessResult result;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
    result.problem = "no pipe";
    return result;
  }
  // Only the write end and the NUL input are passed to the child.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  HANDLE input = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process{};
  // Copied because CreateProcessA may write into its command-line buffer.
  std::string line = commandLine;
  DWORD started = GetTickCount();
  // With no application name, CreateProcessA takes the program from the first token of the line,
  // and the child starts in this process's current folder.
  BOOL created = CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                nullptr, nullptr, &startup, &process);
  // Closing the parent's write end lets the reader see end of file once the child has closed its
  // copy.
  CloseHandle(writeEnd);
  if (input != INVALID_HANDLE_VALUE) CloseHandle(input);
  if (!created) {
    result.problem = "error " + std::to_string(GetLastError());
    CloseHandle(readEnd);
    return result;
  }
  result.started = true;
  auto* collector = new Collector{readEnd, ""};
  HANDLE reader = CreateThread(nullptr, 0, Collect, collector, 0, nullptr);
  // After kDryRunSeconds the process is ended, with exit status 1, and waited on so the status is
  // final.
  if (WaitForSingleObject(process.hProcess, kDryRunSeconds * 1000) == WAIT_TIMEOUT) {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
    result.timedOut = true;
  }
  // The program has ended and its end of the pipe with it, so the reader
  // ends; a program it left running could hold the pipe, so the wait is
  // bounded, and a reader that still waits keeps its buffer and pipe.
  bool collected = reader == nullptr;
  if (reader != nullptr) {
    // The reader gets 5 seconds, then its blocked read is cancelled and it gets 1 second more; if
    // it is still running, result.output stays empty.
    collected = WaitForSingleObject(reader, 5000) == WAIT_OBJECT_0 ||
                (CancelSynchronousIo(reader), WaitForSingleObject(reader, 1000) == WAIT_OBJECT_0);
    CloseHandle(reader);
  }
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  result.exitStatus = static_cast<int>(status);
  // The unsigned subtraction stays correct across a wrap of GetTickCount.
  result.milliseconds = static_cast<long>(GetTickCount() - started);
  if (collected) {
    result.output = collector->output;
    delete collector;
    CloseHandle(readEnd);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return result;
}

std::string ComputerName() {
  wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  // On success, size is the name's length without the terminator.
  return GetComputerNameW(name, &size) ? Narrow(std::wstring(name, size), CP_UTF8) : "";
}

std::string LocalTimeNow() {
  SYSTEMTIME local;
  GetLocalTime(&local);
  TIME_ZONE_INFORMATION zone;
  DWORD mode = GetTimeZoneInformation(&zone);
  // The offset east of UTC is the negated bias, with the daylight bias added only while daylight
  // time is in effect; for example, Bias -60 gives +01:00.
  long bias = -(zone.Bias + (mode == TIME_ZONE_ID_DAYLIGHT ? zone.DaylightBias : 0));
  char text[40];
  std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u%c%02ld:%02ld", local.wYear,
                local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond,
                bias < 0 ? '-' : '+', std::labs(bias) / 60, std::labs(bias) % 60);
  return text;
}

}  // namespace brindoka
