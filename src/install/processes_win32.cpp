// The process operations on the real system, through the Unicode calls.
#include <windows.h>
#include <tlhelp32.h>

#include "install/process_operations.h"
#include "ui/handles_win32.h"
#include "ui/wide_text_win32.h"

namespace {
class SystemProcessOperations final : public ProcessOperations {
 public:
  ProcessId FindWindowOwner(const char* title) override {
    HWND window = FindWindowW(nullptr, WideText(title).get());
    if (window == nullptr) return 0;
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    return owner;
  }

  bool WalkProcesses(ProcessVisitor& visitor) override {
    UniqueHandle snapshot = OwnHandle(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return false;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
      OwnedText name{Utf8FromWide(entry.szExeFile, static_cast<std::size_t>(lstrlenW(entry.szExeFile)))};
      if (visitor.Visit(entry.th32ProcessID, name.get())) break;
    }
    return true;
  }

  bool EndProcess(ProcessId id, std::uint32_t exitCode) override {
    UniqueHandle process = OwnHandle(OpenProcess(PROCESS_TERMINATE, FALSE, id));
    if (!process) return false;
    return TerminateProcess(process.get(), exitCode) != FALSE;
  }
};
}  // namespace

ProcessOperations& SystemProcesses() {
  static SystemProcessOperations system;
  return system;
}
