// Measures one run of an installer.exe: the time until its window is ready, the
// installation's time from the click of Next on the directory page until Next on the
// install page is enabled, and the process's memory. One line of figures on stdout.
//   install_driver.exe INSTALLER BASE_FOLDER
#include <windows.h>
#include <psapi.h>

#include <cstdio>

#include "support/installer_harness_win32.h"
#include "support/wide_win32.h"

using namespace support;

namespace {
double MiB(SIZE_T bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }
}  // namespace

// The arguments in UTF-16, as the system holds them (linked with -municode).
int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: install_driver INSTALLER BASE_FOLDER\n");
    return 2;
  }
  // The harness starts programs from its own folder; the installer is named relative to it.
  double started = NowMilliseconds();
  Installer installer(Utf8(argv[1]).c_str());
  double ready = NowMilliseconds();
  if (!installer.Started()) {
    std::fprintf(stderr, "the installer did not start\n");
    return 1;
  }
  PROCESS_MEMORY_COUNTERS_EX atReady = {};
  GetProcessMemoryInfo(installer.Process(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&atReady), sizeof atReady);

  installer.ToDirectoryPage(Utf8(argv[2]).c_str());

  // Wine's peak private memory is no peak: it gives the current figure again. The most
  // private memory is therefore taken by looking every millisecond during the installation.
  SIZE_T mostPrivate = 0;
  double clicked = NowMilliseconds();
  installer.Click(按钮6, false);
  while (!installer.Enabled(按钮7)) {
    if (NowMilliseconds() - clicked > 600000) {
      std::fprintf(stderr, "Next on the install page never became enabled\n");
      return 1;
    }
    PROCESS_MEMORY_COUNTERS now = {};
    GetProcessMemoryInfo(installer.Process(), &now, sizeof now);
    if (now.PagefileUsage > mostPrivate) mostPrivate = now.PagefileUsage;
    Sleep(1);
  }
  double installed = NowMilliseconds();
  installer.WaitIdle();

  PROCESS_MEMORY_COUNTERS_EX after = {};
  GetProcessMemoryInfo(installer.Process(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&after), sizeof after);
  std::string log = installer.Text(编辑框3);
  const std::string end = "\r\n完成";
  bool done = log.size() >= end.size() && log.compare(log.size() - end.size(), end.size(), end) == 0;

  installer.Key(VK_ESCAPE, false, false, false);
  DWORD code = installer.WaitForExit(30000);

  std::printf("ready_ms=%.1f install_ms=%.1f private_at_ready_mib=%.2f working_set_at_ready_mib=%.2f "
              "peak_private_mib=%.2f most_private_mib=%.2f peak_working_set_mib=%.2f done=%d exit=%lu\n",
              ready - started, installed - clicked, MiB(atReady.PagefileUsage), MiB(atReady.WorkingSetSize),
              MiB(after.PeakPagefileUsage), MiB(mostPrivate), MiB(after.PeakWorkingSetSize), done ? 1 : 0,
              static_cast<unsigned long>(code));
  return done && code == 0 ? 0 : 1;
}
