// brindoka-check's platform helpers on Windows: folders go through the wide
// API and are UTF-8 inside the tool.
#include <windows.h>
#include <bcrypt.h>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "check/base/limits.h"
#include "check/platform/platform.h"

namespace brindoka {
namespace {

// Converts UTF-8 to UTF-16 in two passes: the first call, given no buffer, returns how many wide
// characters are needed, and the second fills a string of exactly that size. The input length is
// passed explicitly, so no terminator is counted or added. Empty or rejected input gives length 0
// and so an empty string.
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
  // The lossy flag is only asked for when the target is not UTF-8. WideCharToMultiByte does not
  // accept a used-default-character pointer for CP_UTF8, and every UTF-16 character has a UTF-8
  // form anyway.
  BOOL* lossyFlag = codePage == CP_UTF8 ? nullptr : &lossy;
  int length = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()),
                                   nullptr, 0, nullptr, lossyFlag);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), &narrow[0],
                      length, nullptr, lossyFlag);
  // One character with no form in the code page empties the whole result, rather than handing back
  // a name with substitute characters in it. Callers can then tell an unrepresentable name from a
  // real one.
  return lossy ? std::string() : narrow;
}

// Windows converts only between UTF-16 and a code page, so ANSI bytes reach UTF-8 by way of
// UTF-16, with the same measure-then-fill passes as Wide.
std::string FromAnsi(const std::string& ansi) {
  int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &wide[0], length);
  return Narrow(wide, CP_UTF8);
}

PathKind KindOfAttributes(DWORD attributes) {
  // INVALID_FILE_ATTRIBUTES has every bit set, so it must be tested first; otherwise a missing
  // path would read as a folder.
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::None;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return PathKind::Folder;
  // Devices count as Other, so callers that keep only File or Folder skip them.
  return (attributes & FILE_ATTRIBUTE_DEVICE) != 0 ? PathKind::Other : PathKind::File;
}

bool IsAbsoluteWindowsPath(const std::string& path) {
  // A leading slash or backslash (rooted or UNC) or any colon makes a path absolute. Because any
  // colon counts, a drive-relative name such as C:x is treated as absolute too.
  return !path.empty() && (path[0] == '\\' || path[0] == '/' || path.find(':') != std::string::npos);
}

std::wstring FullPath(const std::string& path) {
  std::wstring wide = Wide(path);
  // With no buffer, GetFullPathNameW returns the size needed including the terminator. The second
  // call returns the length without it, so the resize drops the trailing NUL. Zero from the first
  // call means failure and gives an empty string.
  DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (length == 0) return L"";
  std::wstring full(length, L'\0');
  length = GetFullPathNameW(wide.c_str(), length, &full[0], nullptr);
  full.resize(length);
  return full;
}

// A regular file opened for reading, shared with every other process.
HANDLE OpenForReading(const std::string& path) {
  // Sharing read, write and delete means holding the file open never stops another process from
  // writing, renaming or removing it. OPEN_EXISTING means nothing is ever created.
  return CreateFileW(Wide(path).c_str(), GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

PathKind KindOf(const std::string& path) {
  // A missing or inaccessible path gives PathKind::None.
  return KindOfAttributes(GetFileAttributesW(Wide(path).c_str()));
}

std::uint64_t FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return 0;
  // The two 32-bit halves are joined into one size; for example, high 1 and low 5 give 4294967301.
  // A failed query returns 0, the same as an empty file.
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::vector<FolderItem> ListFolder(const std::string& folder) {
  std::vector<FolderItem> items;
  WIN32_FIND_DATAW found;
  // The trailing \* pattern lists every entry of the folder; . and .. are dropped below.
  HANDLE search = FindFirstFileW(Wide(folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return items;
  do {
    std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") {
      // Narrowing to UTF-8 never sets the lossy flag, so no entry's name comes back empty.
      items.push_back({Narrow(name, CP_UTF8), KindOfAttributes(found.dwFileAttributes)});
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  // The sort uses the byte order of the UTF-8 names, so the listing order does not depend on the
  // order the file system returns.
  std::sort(items.begin(), items.end(),
            [](const FolderItem& a, const FolderItem& b) { return a.name < b.name; });
  return items;
}

// Walks depth-first with a stack of folder paths relative to folder, where "" stands for folder
// itself. walked counts every entry seen, folders and files alike, across the whole tree. For
// example, with most 3 and a root holding a, b, c and d, the fourth entry makes walked 4, the
// inner loop breaks, and the outer loop stops too.
std::vector<std::string> FilesBelow(const std::string& folder, std::size_t most) {
  std::vector<std::string> files;
  std::vector<std::string> pending = {""};
  std::size_t walked = 0;
  while (!pending.empty() && walked < most) {
    std::string relative = pending.back();
    pending.pop_back();
    // The folder to list is joined with a backslash, while the relative names returned are joined
    // with '/'.
    for (const FolderItem& item : ListFolder(relative.empty() ? folder : folder + "\\" + relative)) {
      if (++walked > most) break;
      std::string name = relative.empty() ? item.name : relative + "/" + item.name;
      // Only Folder and File entries are kept. Folders are walked later but are not part of the
      // result.
      if (item.kind == PathKind::Folder) pending.push_back(name);
      if (item.kind == PathKind::File) files.push_back(name);
    }
  }
  return files;
}

std::string AbsoluteFolder(const std::string& folder) {
  // Returns empty unless IsFolder accepts the path.
  if (!IsFolder(folder)) return "";
  std::wstring full = FullPath(folder);
  // As the system names a folder it is in: C:\apps, but C:\ at a root.
  while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
  return Narrow(full, CP_UTF8);
}

std::string NormalPath(const std::string& path) {
  std::wstring full = FullPath(path);
  // If GetFullPathNameW fails, the path is returned as given, so a caller always has something to
  // show.
  return full.empty() ? path : Narrow(full, CP_UTF8);
}

std::string LocalPath(const std::string& windowsPath, const std::string& folder) {
  // The launcher's path is in ANSI bytes and is converted to UTF-8 first, so the join and later
  // Wide calls see the real characters. A relative path goes under folder; for example,
  // jre\bin\javaw with folder D:\app gives D:\app\jre\bin\javaw.
  std::string path = FromAnsi(windowsPath);
  return IsAbsoluteWindowsPath(path) ? path : folder + "\\" + path;
}

// Accepts any path; the argument is not looked at.
bool CanLookAt(const std::string&) { return true; }

std::string FileStart(const std::string& path, std::size_t most) {
  HANDLE file = OpenForReading(path);
  if (file == INVALID_HANDLE_VALUE) return "";
  std::string bytes;
  // Only disk files are read. Pipes and devices give an empty result instead of a read that could
  // block.
  if (GetFileType(file) == FILE_TYPE_DISK) {
    bytes.assign(most, '\0');
    std::size_t have = 0;
    DWORD got = 0;
    // Each request is capped at 1u << 30 so the count fits the DWORD ReadFile takes. A read of 0
    // bytes means end of file and stops the loop.
    while (have < most &&
           ReadFile(file, &bytes[have], static_cast<DWORD>(std::min<std::size_t>(most - have, 1u << 30)),
                    &got, nullptr) && got > 0) {
      have += got;
    }
    // The buffer was sized to most up front, so a shorter file is trimmed to the bytes actually
    // read.
    bytes.resize(have);
  }
  CloseHandle(file);
  return bytes;
}

WholeFile ReadWholeFile(const std::string& path, std::string* bytes) {
  // Cleared first, so no failure path leaves earlier content in bytes.
  bytes->clear();
  // The launcher's own open (_sopen, no sharing denied), by its wide name.
  int file = _wsopen(Wide(path).c_str(), _O_RDONLY | _O_BINARY, _SH_DENYNO);
  if (file == -1) return errno == ENOMEM ? WholeFile::OutOfMemory : WholeFile::NotRead;
  struct _stati64 status;
  // The type is checked with _fstati64 on the open descriptor, not with a stat of the name, so the
  // file checked is the file read. Anything but a regular file is NotRead.
  if (_fstati64(file, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) {
    // Closed by hand here because Closer does not exist yet; from Closer onward, every return, and
    // any exception from append, closes the file.
    _close(file);
    return WholeFile::NotRead;
  }
  struct Closer {
    int file;
    ~Closer() { _close(file); }
  } closer{file};
  char chunk[64 * 1024];
  // The loop ends at the first _read that returns 0 or less; the result is still Read with
  // whatever arrived before that.
  for (int got; (got = _read(file, chunk, sizeof chunk)) > 0;) {
    bytes->append(chunk, static_cast<std::size_t>(got));
  }
  return WholeFile::Read;
}

// handle_ and size_ are set only after the handle is known to be a disk file and its size is
// known, so a failed open leaves them as they were. The size is taken once, here, and ReadAt
// bounds every read by it.
OpenFile::OpenFile(const std::string& path) {
  HANDLE file = OpenForReading(path);
  if (file == INVALID_HANDLE_VALUE) return;
  LARGE_INTEGER size;
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size)) {
    CloseHandle(file);
    return;
  }
  handle_ = file;
  size_ = static_cast<std::uint64_t>(size.QuadPart);
}

OpenFile::~OpenFile() {
  if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
}

bool OpenFile::ReadAt(std::uint64_t offset, void* into, std::size_t size) const {
  // The order of the tests keeps the check from overflowing: offset > size_ is rejected first, so
  // size_ - offset cannot wrap. For example, size_ 100, offset 90 and size 20 fail because 20 >
  // 10.
  if (handle_ == nullptr || offset > size_ || size > size_ - offset) return false;
  auto* out = static_cast<char*>(into);
  while (size > 0) {
    // Each read names its position in its own OVERLAPPED, so ReadAt never depends on where the
    // file pointer was left.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    // A read of 0 bytes means the file became shorter than size_, and the call fails instead of
    // looping forever.
    if (!ReadFile(static_cast<HANDLE>(handle_), out, want, &got, &at) || got == 0) return false;
    out += got;
    offset += got;
    size -= got;
  }
  return true;
}

bool Digest(const std::string& algorithm, const std::string& bytes, std::string* digest) {
  // Only these exact spellings are accepted, with SHA-1 also taken as SHA1. Any other name returns
  // false and leaves digest untouched.
  const wchar_t* id = algorithm == "SHA-256"   ? BCRYPT_SHA256_ALGORITHM
                      : algorithm == "SHA-384" ? BCRYPT_SHA384_ALGORITHM
                      : algorithm == "SHA-512" ? BCRYPT_SHA512_ALGORITHM
                      : algorithm == "SHA-1" || algorithm == "SHA1" ? BCRYPT_SHA1_ALGORITHM
                                                                    : nullptr;
  if (id == nullptr) return false;
  BCRYPT_ALG_HANDLE provider = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  DWORD size = 0, got = 0;
  // The steps are chained with &&, so the first failure skips the rest. BCRYPT_HASH_LENGTH gives
  // the digest size in bytes, for example 32 for SHA-256.
  bool done = BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&provider, id, nullptr, 0)) &&
              BCRYPT_SUCCESS(BCryptGetProperty(provider, BCRYPT_HASH_LENGTH,
                                               reinterpret_cast<PUCHAR>(&size), sizeof size, &got, 0)) &&
              BCRYPT_SUCCESS(BCryptCreateHash(provider, &hash, nullptr, 0, nullptr, 0, 0));
  // The bytes in pieces a ULONG counts.
  for (std::size_t at = 0; done && at < bytes.size();) {
    // For example, a 3 GiB input is hashed as three pieces of 1 GiB.
    ULONG piece = static_cast<ULONG>(std::min<std::size_t>(bytes.size() - at, 1u << 30));
    done = BCRYPT_SUCCESS(BCryptHashData(
        hash, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data() + at)), piece, 0));
    at += piece;
  }
  if (done) {
    // digest is written only after every piece was hashed.
    digest->assign(size, '\0');
    done = BCRYPT_SUCCESS(BCryptFinishHash(hash, reinterpret_cast<PUCHAR>(&(*digest)[0]), size, 0));
  }
  // Both handles are released whether or not the steps succeeded. One still null was never opened,
  // so it is skipped.
  if (hash != nullptr) BCryptDestroyHash(hash);
  if (provider != nullptr) BCryptCloseAlgorithmProvider(provider, 0);
  return done;
}

ShellShortcut ReadShortcutByShell(const std::string& path) {
  ShellShortcut link;
  // CoInitialize also succeeds with S_FALSE when COM is already set up on this thread, and that
  // result needs a matching CoUninitialize too. So the uninitialise below follows exactly this
  // call's success.
  bool initialised = SUCCEEDED(CoInitialize(nullptr));
  IShellLinkA* shell = nullptr;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&shell))) &&
      SUCCEEDED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Load(Wide(path).c_str(), STGM_READ))) {
    char text[MAX_PATH * 4] = {};
    // SLGP_RAWPATH returns the target as stored, without expanding environment variables. The ANSI
    // interface returns ANSI bytes, hence FromAnsi.
    shell->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
    link.target = FromAnsi(text);
    // The buffer is reset between getters, so a getter that writes nothing cannot leave the
    // previous field's text in the next field.
    text[0] = '\0';
    shell->GetArguments(text, sizeof text);
    link.arguments = FromAnsi(text);
    text[0] = '\0';
    shell->GetWorkingDirectory(text, MAX_PATH);
    link.startIn = FromAnsi(text);
    link.read = true;
  }
  if (file != nullptr) file->Release();
  if (shell != nullptr) shell->Release();
  if (initialised) CoUninitialize();
  return link;
}

bool IsMappedDrive(const std::string& path) {
  if (path.size() < 2 || path[1] != ':') return false;
  std::string root = path.substr(0, 2) + "\\";
  return GetDriveTypeA(root.c_str()) == DRIVE_REMOTE;
}

namespace {

std::wstring EnvironmentText(const wchar_t* name) {
  // The first call returns the size including the terminator, and the second returns the length
  // without it, which the resize keeps. An unset variable gives 0 and an empty result.
  DWORD length = GetEnvironmentVariableW(name, nullptr, 0);
  if (length == 0) return L"";
  std::wstring value(length, L'\0');
  value.resize(GetEnvironmentVariableW(name, &value[0], length));
  return value;
}

// The folders the shell's search takes after the folder the launcher
// starts in: the system folders, then PATH.
std::wstring SearchFolders() {
  wchar_t folder[MAX_PATH] = {};
  std::wstring folders;
  if (GetSystemDirectoryW(folder, MAX_PATH) > 0) folders += std::wstring(folder) + L";";
  if (GetWindowsDirectoryW(folder, MAX_PATH) > 0) folders += std::wstring(folder) + L";";
  // The result is a ';'-separated list, the form SearchPathW takes as its path argument.
  return folders + EnvironmentText(L"PATH");
}

FoundProgram FoundAt(const std::string& local, const std::string& shown, const std::string& how) {
  // The aggregate takes the shown name first and the local path second, the reverse of this
  // function's parameters.
  return {shown, local, how};
}

}  // namespace

// The program's name as the launcher hands it over, in the ANSI code page;
// a path found through the folder is shown relative to it, as .\name.
FoundProgram FindProgram(const std::string& program, const std::string& folder) {
  // An empty name finds nothing.
  if (program.empty()) return {};
  std::string name = FromAnsi(program);
  // Any separator or colon means the name is used as written and never searched for. It is tried
  // as is, then with .exe. For example, bin\tool in D:\app tries D:\app\bin\tool, then
  // D:\app\bin\tool.exe, and the second is shown as .\bin\tool.exe.
  if (name.find_first_of("/\\:") != std::string::npos) {
    bool absolute = IsAbsoluteWindowsPath(name);
    for (const char* suffix : {"", ".exe"}) {
      std::string shown = (absolute ? program : ".\\" + program) + suffix;
      if (IsRegularFile(LocalPath(program, folder) + suffix)) {
        return FoundAt(LocalPath(program, folder) + suffix, shown, "as written");
      }
    }
    return {};
  }
  // The shell's own search, from the folder the launcher starts in: its
  // App Paths key (the user's, then the machine's), then the search path
  // with .exe added to a bare name.
  std::string withExe = program;
  // .exe is added only when there is no dot at all; javaw becomes javaw.exe, but my.tool stays as
  // it is.
  if (withExe.find('.') == std::string::npos) withExe += ".exe";
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    std::string key = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + withExe;
    char value[MAX_PATH] = {};
    DWORD size = sizeof value;
    // The key's default value holds the program's full path in ANSI bytes, and size is counted in
    // bytes. The key counts only if that path is a regular file. The raw value is kept as the
    // shown form.
    if (RegGetValueA(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) ==
            ERROR_SUCCESS && IsRegularFile(FromAnsi(value))) {
      return FoundAt(FromAnsi(value), value, "by the shell's App Paths key");
    }
  }
  if (IsRegularFile(LocalPath(withExe, folder))) {
    return FoundAt(LocalPath(withExe, folder), ".\\" + withExe, "in the folder the launcher starts in");
  }
  wchar_t found[MAX_PATH] = {};
  wchar_t* part = nullptr;
  // The system folders and PATH are passed explicitly, so the launcher's own folder, tried just
  // above, is not searched again. SearchPathW adds .exe only to a name with no extension.
  if (SearchPathW(SearchFolders().c_str(), Wide(name).c_str(), L".exe", MAX_PATH, found, &part) > 0) {
    std::string local = Narrow(found, CP_UTF8);
    if (IsRegularFile(local)) {
      // The local path is UTF-8 for the tool's own use, while the shown form is the ANSI spelling
      // the launcher would hold.
      return FoundAt(local, Narrow(found, CP_ACP), "on the search path (the system folders, then PATH)");
    }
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
  // Enumerates by index until any error, normally ERROR_NO_MORE_ITEMS.
  for (DWORD i = 0;; ++i) {
    // length is reset on every pass because RegEnumKeyExW writes the name's length back into it.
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
  // The RRF flag picks the same 32- or 64-bit view that Subkeys opened with the matching KEY_WOW64
  // flag. Any failure, including a value too long for the buffer, gives an empty string, which
  // AddJavaw ignores.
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
  // Anything that exists and is not a folder counts as a file.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void AddJavaw(std::wstring home, std::vector<std::string>* found) {
  while (!home.empty() && home.back() == L'\\') home.pop_back();
  std::wstring javaw = home + L"\\bin\\javaw.exe";
  if (home.empty() || !IsFileW(javaw)) return;
  std::string path = Narrow(javaw, CP_ACP);  // as the settings file would hold it
  for (const std::string& known : *found) {
    // Compared without regard to case, because the same install can be recorded under several keys
    // and views and found again below Program Files.
    if (_stricmp(known.c_str(), path.c_str()) == 0) return;
  }
  // A path with a character the ANSI code page cannot hold narrows to empty and is left out.
  if (!path.empty()) found->push_back(path);
}

}  // namespace

std::vector<std::string> InstalledJavaw() {
  std::vector<std::string> found;
  // The registry is read first: the machine's keys, then the user's, each in the 64-bit and then
  // the 32-bit view. Program Files is searched after that, one folder level below each vendor
  // folder.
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
  // These variables can name the same folder, and AddJavaw's duplicate check drops the repeats. An
  // unset variable is skipped.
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
  // A byte-order sort, so the result's order does not show where each entry was found.
  std::sort(found.begin(), found.end());
  return found;
}

bool RunsElevated() {
  HANDLE token = nullptr;
  // If the token cannot be opened or queried, the process counts as not elevated.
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
  // pipe is the read end of the child's output pipe, and output holds at most kMostDryRunOutput
  // bytes.
  HANDLE pipe;
  std::string output;
};

DWORD WINAPI Collect(void* context) {
  auto* collector = static_cast<Collector*>(context);
  char buffer[4096];
  DWORD got = 0;
  // ReadFile fails or returns 0 once every write end is closed, which ends the thread.
  while (ReadFile(collector->pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    // Reading continues past the cap and the excess is dropped, so the child never blocks on a
    // full pipe. For example, with a cap of 10, 8 bytes held and 5 read, room is 2 and only 2
    // bytes are appended.
    std::size_t room = kMostDryRunOutput - std::min(collector->output.size(), kMostDryRunOutput);
    collector->output.append(buffer, std::min<std::size_t>(room, got));
  }
  return 0;
}

}  // namespace

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>&,
                         const std::string& commandLine, const std::string& folder) {
  ProcessResult result;
  // Inheritable, so the pipe's write end and the NUL input can be handed to the child.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
    result.problem = "no pipe";
    return result;
  }
  // Only the write end and the input go to the child; the parent keeps the read end to itself.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  // NUL as input, so a program that waits for input reads end of file at once.
  HANDLE input = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process{};
  // The command line in the ANSI code page, as CreateProcessA would take
  // it; the program and the folder by their wide names.
  std::wstring line = Wide(FromAnsi(commandLine));
  // CreateProcessW may write into the command line, so it must be a writable, terminated buffer.
  line.push_back(L'\0');
  DWORD started = GetTickCount();
  BOOL created = CreateProcessW(Wide(program).c_str(), &line[0], nullptr, nullptr, TRUE,
                                CREATE_NO_WINDOW, nullptr, Wide(folder).c_str(), &startup,
                                &process);
  // The parent's copy of the write end is closed right away, so the pipe reaches end of file once
  // the child, and anything it passed the handle to, has closed it.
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
  // The limit is kDryRunSeconds in milliseconds. TerminateProcess ends only this process, and the
  // wait after it makes sure the exit code is final.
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
    // The reader gets 5 seconds. Then CancelSynchronousIo breaks its blocked ReadFile, and it gets
    // 1 second more.
    collected = WaitForSingleObject(reader, 5000) == WAIT_OBJECT_0 ||
                (CancelSynchronousIo(reader), WaitForSingleObject(reader, 1000) == WAIT_OBJECT_0);
    CloseHandle(reader);
  }
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  // After a timeout, the exit status is the 1 passed to TerminateProcess.
  result.exitStatus = static_cast<int>(status);
  // The unsigned subtraction stays correct even if GetTickCount wraps around between the two
  // readings.
  result.milliseconds = static_cast<long>(GetTickCount() - started);
  // When the reader is still running, result.output stays empty.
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
  // On input, size is the buffer's capacity; on success, it is the name's length without the
  // terminator, so the wstring holds exactly the name.
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  return GetComputerNameW(name, &size) ? Narrow(std::wstring(name, size), CP_UTF8) : "";
}

std::string LocalTimeNow() {
  SYSTEMTIME local;
  GetLocalTime(&local);
  TIME_ZONE_INFORMATION zone;
  DWORD mode = GetTimeZoneInformation(&zone);
  // Bias is the number of minutes to add to local time to get UTC, so the offset east of UTC is
  // its negation. For example, Bias -60 gives +01:00, and in daylight time with DaylightBias -60,
  // the bias is -(-60 - 60) = 120, giving +02:00.
  long bias = -(zone.Bias + (mode == TIME_ZONE_ID_DAYLIGHT ? zone.DaylightBias : 0));
  char text[40];
  std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u%c%02ld:%02ld", local.wYear,
                local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond,
                bias < 0 ? '-' : '+', std::labs(bias) / 60, std::labs(bias) % 60);
  return text;
}

}  // namespace brindoka
