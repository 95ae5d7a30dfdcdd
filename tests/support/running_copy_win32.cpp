#include "support/running_copy_win32.h"

#include "support/folders_win32.h"

namespace support {
namespace {
struct Search {
  DWORD owner;
  bool found;
};

BOOL CALLBACK FindOwned(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  search->found = owner == search->owner;
  return !search->found;
}

bool HasWindow(DWORD process) {
  Search search = {process, false};
  EnumWindows(FindOwned, reinterpret_cast<LPARAM>(&search));
  return search.found;
}
}  // namespace

RunningCopy::RunningCopy(const char* name, bool suspended) {
  const std::string path = folder_ / name;
  if (!CopyFileA((BinFolder() + "quavel.exe").c_str(), path.c_str(), TRUE)) return;
  process_ = std::make_unique<ChildProcess>(path, folder_.Path().c_str(), suspended);
  if (process_->Started() && !suspended) WaitForWindow();
}

void RunningCopy::WaitForWindow() const {
  process_->WaitUntilIdle(20000);
  for (int tries = 0; tries < 2000 && !HasWindow(process_->Id()) && process_->Running(); ++tries) Sleep(10);
}

}  // namespace support
