// brindoka-check's entry on Windows. Linked with -municode: the C runtime
// hands over the arguments as wide text, so folders whose names lie outside
// the ANSI code page arrive intact; inside the tool they are UTF-8.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "check/app/run_check.h"
#include "check/app/console_window.h"

namespace {

std::string Utf8(const wchar_t* wide) {
  int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 1, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, &text[0], length, nullptr, nullptr);
  text.resize(text.size() - 1);  // its NUL
  return text;
}

// The processes on this console, ourselves included (two are enough to
// know), and whether what we print goes to it.
void WaitIfTheWindowIsOurs() {
  DWORD processes[2];
  DWORD count = GetConsoleProcessList(processes, 2);
  DWORD mode;
  bool outputIsConsole = GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
  if (!brindoka::WaitsBeforeClosing(count, outputIsConsole)) return;
  std::fputs("\nPress Enter to close this window.", stdout);
  std::fflush(stdout);
  for (int c = std::getchar(); c != '\n' && c != EOF; c = std::getchar()) {
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(Utf8(argv[i]));
  int status = brindoka::RunCheck(arguments);
  WaitIfTheWindowIsOurs();
  return status;
}
