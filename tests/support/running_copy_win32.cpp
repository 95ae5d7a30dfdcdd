/*
 * Runs a private copy of quavel.exe and finds its top-level window by going through the windows of
 * the desktop and matching the owning process. The constructor copies, starts and waits; when the
 * copy fails, process_ stays null, which the queries take as not started. The wait is content with
 * a hidden window, while Window() asks for a visible one.
 */
#include "support/running_copy_win32.h"

#include "support/folders_win32.h"
#include "support/wide_win32.h"

namespace support {
namespace {
struct Search {
  DWORD owner;
  bool visible;
  HWND found;
};

BOOL CALLBACK FindOwned(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->owner && (!search->visible || IsWindowVisible(window))) search->found = window;
  // Returning FALSE stops EnumWindows, so the first match is the one kept.
  return search->found == nullptr;
}

// A top-level window of the process, a visible one when asked; null when it has none.
HWND OwnedWindow(DWORD process, bool visible) {
  Search search = {process, visible, nullptr};
  EnumWindows(FindOwned, reinterpret_cast<LPARAM>(&search));
  return search.found;
}
}  // namespace

RunningCopy::RunningCopy(const char* name, bool suspended) {
  const std::string path = folder_ / name;
  if (!CopyFileW(Wide(BinFolder() + "quavel.exe").c_str(), Wide(path).c_str(), TRUE)) return;
  process_ = std::make_unique<ChildProcess>(path, folder_.Path().c_str(), suspended);
  if (process_->Started() && !suspended) WaitForWindow();
}

HWND RunningCopy::Window() const { return Started() ? OwnedWindow(process_->Id(), true) : nullptr; }

void RunningCopy::WaitForWindow() const {
  process_->WaitUntilIdle(20000);
  // At most 2000 sleeps of 10 ms, about 20 seconds, cut short when the process ends.
  for (int tries = 0; tries < 2000 && OwnedWindow(process_->Id(), false) == nullptr && process_->Running(); ++tries)
    Sleep(10);
}

}  // namespace support
