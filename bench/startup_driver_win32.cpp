// Start-up against the floor: alternately starts bare_window.exe and installer.exe and
// measures from the start of the process until its window is visible and its thread
// idle. Prints each run and the medians.
//   startup_driver.exe [RUNS [FLOOR FLOOR_CLASS PROGRAM PROGRAM_CLASS]]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/child_process_win32.h"
#include "support/folders_win32.h"
#include "support/installer_harness_win32.h"

using namespace support;

namespace {
// Milliseconds until the window is visible and idle, or a negative number on failure.
double Measure(const char* exe, const char* windowClass) {
  const std::string path = BinFolder() + exe;
  double started = NowMilliseconds();
  ChildProcess process{path};
  if (!process.Started()) return -1;
  process.WaitUntilIdle(15000);
  HWND window = nullptr;
  while (window == nullptr && NowMilliseconds() - started < 15000) {
    window = FindProcessWindow(process.Id(), windowClass, 0);
    if (window == nullptr) Sleep(1);
  }
  // Idle: the thread answers once it has handled everything queued, painting included.
  DWORD_PTR result;
  if (window != nullptr) SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 15000, &result);
  double ready = NowMilliseconds() - started;
  if (window != nullptr) PostMessageW(window, WM_CLOSE, 0, 0);
  process.WaitForExit(10000);  // ended if it has not closed by then
  return window != nullptr ? ready : -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::atoi(argv[1]) : 9;
  const char* floor = argc > 5 ? argv[2] : "bare_window.exe";
  const char* floorClass = argc > 5 ? argv[3] : "BareWindow";
  const char* program = argc > 5 ? argv[4] : "installer.exe";
  const char* programClass = argc > 5 ? argv[5] : "InstallerWindow";
  Measure(floor, floorClass);  // warms Wine; not counted
  Measure(program, programClass);
  std::vector<double> bare, installer, ratios;
  for (int i = 0; i < runs; ++i) {
    double b = Measure(floor, floorClass);
    double s = Measure(program, programClass);
    if (b <= 0 || s <= 0) {
      std::fprintf(stderr, "run %d failed\n", i + 1);
      return 1;
    }
    bare.push_back(b);
    installer.push_back(s);
    ratios.push_back(s / b);
    std::printf("run %d: bare %.1f ms, installer %.1f ms, ratio %.2f\n", i + 1, b, s, s / b);
  }
  std::printf("median: bare %.1f ms, installer %.1f ms, ratio of medians %.2f, median ratio %.2f\n",
              Median(bare), Median(installer), Median(installer) / Median(bare), Median(ratios));
  return 0;
}
