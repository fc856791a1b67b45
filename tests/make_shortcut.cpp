// Makes a real Windows shortcut through the shell's own IShellLinkA and
// IPersistFile, for the tests of brindoka-check's shortcut reading.
//   make_shortcut LINK TARGET ARGUMENTS START-IN
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: make_shortcut LINK TARGET ARGUMENTS START-IN\n");
    return 2;
  }
  CoInitialize(nullptr);
  IShellLinkA* link = nullptr;
  IPersistFile* file = nullptr;
  wchar_t path[MAX_PATH];
  MultiByteToWideChar(CP_ACP, 0, argv[1], -1, path, MAX_PATH);
  bool saved =
      SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&link))) &&
      SUCCEEDED(link->SetPath(argv[2])) && SUCCEEDED(link->SetArguments(argv[3])) &&
      SUCCEEDED(link->SetWorkingDirectory(argv[4])) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Save(path, TRUE));
  if (file != nullptr) file->Release();
  if (link != nullptr) link->Release();
  CoUninitialize();
  if (!saved) std::fprintf(stderr, "make_shortcut: %s could not be made\n", argv[1]);
  return saved ? 0 : 1;
}
