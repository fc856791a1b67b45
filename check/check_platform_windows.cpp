// brindoka-check's entry and platform helpers on Windows: arguments and
// folders go through the wide API and are UTF-8 inside the tool.
#include <windows.h>

#include <string>
#include <vector>

#include "check/check_platform.h"

namespace brindoka {
namespace {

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
  BOOL* lossyFlag = codePage == CP_UTF8 ? nullptr : &lossy;
  int length = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()),
                                   nullptr, 0, nullptr, lossyFlag);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), &narrow[0],
                      length, nullptr, lossyFlag);
  return lossy ? std::string() : narrow;
}

}  // namespace

bool IsFolder(const std::string& path) {
  DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool EnterFolder(const std::string& path) {
  return SetCurrentDirectoryW(Wide(path).c_str()) != 0;
}

std::string CurrentFolder() {
  DWORD length = GetCurrentDirectoryW(0, nullptr);
  std::wstring folder(length, L'\0');
  length = GetCurrentDirectoryW(length, &folder[0]);
  folder.resize(length);
  return Narrow(folder, CP_UTF8);
}

std::string NarrowFileName(const std::string& name) { return Narrow(Wide(name), CP_ACP); }

}  // namespace brindoka

// Linked with -municode: the C runtime hands over the arguments as wide text.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(brindoka::Narrow(argv[i], CP_UTF8));
  return brindoka::RunCheck(arguments);
}
