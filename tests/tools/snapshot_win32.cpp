// Starts the installer, saves a picture of its window, closes it with Esc and passes
// on its exit code: what scripts/run does where there is no screen to look at.
#include <cstdio>

#include "support/installer_harness_win32.h"

int main() {
  using support::Installer;
  Installer installer;
  if (!installer.Started()) {
    std::fputs("snapshot: the installer window did not appear\n", stderr);
    return 2;
  }
  bool saved = installer.Screenshot("installer");
  installer.Key(VK_ESCAPE, false, false, false);
  DWORD code = installer.WaitForExit(10000);
  std::printf("installer exit code %lu%s\n", static_cast<unsigned long>(code), saved ? "" : " (no picture saved)");
  return saved && code == 0 ? 0 : 1;
}
