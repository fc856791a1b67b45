// Whether brindoka-check.exe waits for Enter before it ends. Started with a
// console window of its own (double-clicked in Explorer, or a folder dropped
// on it), it is the only process on that console, and the window would close
// before the report could be read. Started from a console (a command prompt
// is on it too) or with its output redirected, it never waits.
#ifndef BRINDOKA_CHECK_APP_CONSOLE_WINDOW_H
#define BRINDOKA_CHECK_APP_CONSOLE_WINDOW_H

namespace brindoka {

constexpr bool WaitsBeforeClosing(unsigned long processesOnConsole, bool outputIsConsole) {
  return processesOnConsole == 1 && outputIsConsole;
}

}  // namespace brindoka

#endif
