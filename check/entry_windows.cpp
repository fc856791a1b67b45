// brindoka-check's entry on Windows. Linked with -municode: the C runtime
// hands over the arguments as wide text, so folders whose names lie outside
// the ANSI code page arrive intact; inside the tool they are UTF-8.
#include <windows.h>

#include <string>
#include <vector>

#include "check/check_platform.h"

namespace {

std::string Utf8(const wchar_t* wide) {
  int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 1, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, &text[0], length, nullptr, nullptr);
  text.resize(text.size() - 1);  // its NUL
  return text;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(Utf8(argv[i]));
  return brindoka::RunCheck(arguments);
}
