#include <windows.h>
#include <shlobj.h>

#include <memory>

#include "ui/wide_text_win32.h"
#include "wizard/folder_picker.h"

namespace {

struct MallocRelease {
  void operator()(IMalloc* allocator) const { allocator->Release(); }
};
using MallocPtr = std::unique_ptr<IMalloc, MallocRelease>;

// The picker's item list belongs to the shell's allocator, which goes back after use.
struct ItemListFree {
  void operator()(ITEMIDLIST* items) const {
    IMalloc* raw = nullptr;
    if (FAILED(SHGetMalloc(&raw)) || raw == nullptr) return;
    MallocPtr allocator{raw};
    allocator->Free(items);
  }
};
using ItemListPtr = std::unique_ptr<ITEMIDLIST, ItemListFree>;

// While it lives, every enabled top-level window of the program is disabled: the
// picker disables only its owner, and the program's other windows would take input.
class ProgramModality {
 public:
  ProgramModality() {
    HWND active = GetActiveWindow();
    active_ = IsWindow(active) ? active : nullptr;
    foreground_ = GetForegroundWindow();
    EnumWindows(DisableIfOurs, reinterpret_cast<LPARAM>(this));
  }
  ~ProgramModality() {
    for (int i = 0; i < count_; ++i)
      if (IsWindow(disabled_[i])) EnableWindow(disabled_[i], TRUE);
    // Closing a dialog whose owner is disabled hands activation to some other
    // program's window; take it back.
    if (foreground_ != nullptr && IsWindow(foreground_)) SetForegroundWindow(foreground_);
    if (active_ != nullptr && IsWindow(active_)) SetActiveWindow(active_);
  }
  ProgramModality(const ProgramModality&) = delete;
  ProgramModality& operator=(const ProgramModality&) = delete;

  HWND Owner() const { return active_; }

 private:
  static BOOL CALLBACK DisableIfOurs(HWND window, LPARAM self) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    auto modality = reinterpret_cast<ProgramModality*>(self);
    if (process == GetCurrentProcessId() && IsWindowEnabled(window)) {
      modality->disabled_[modality->count_++] = window;
      EnableWindow(window, FALSE);
    }
    // A window disabled must be remembered to be enabled again: stop when full.
    return modality->count_ < kMostWindows;
  }

  HWND active_ = nullptr;
  HWND foreground_ = nullptr;
  // The program has one window and the system's helper windows; a fixed table keeps
  // the container runtime out of the product.
  static constexpr int kMostWindows = 64;
  HWND disabled_[kMostWindows] = {};
  int count_ = 0;
};

class ShellPicker final : public FolderPicker {
 public:
  Text Browse(const char* title, bool listFiles) override {
    wchar_t displayName[MAX_PATH];  // the picked item's name; unused, but the shell writes it
    WideText instruction(title);
    BROWSEINFOW info{};
    info.pidlRoot = nullptr;
    info.pszDisplayName = displayName;
    info.lpszTitle = instruction.get();
    info.ulFlags = listFiles ? BIF_BROWSEINCLUDEFILES | BIF_EDITBOX : BIF_EDITBOX;

    ItemListPtr picked;
    {
      ProgramModality modality;
      info.hwndOwner = modality.Owner();
      picked.reset(SHBrowseForFolderW(&info));
    }
    if (picked == nullptr) return nullptr;

    // Room for the longest path the system has; one that fills it all is taken as cut short.
    WideBuffer path(kLongestPath);
    if (!SHGetPathFromIDListEx(picked.get(), path.data(), kLongestPath + 1, GPFIDL_DEFAULT)) return nullptr;
    const auto length = static_cast<std::size_t>(lstrlenW(path.data()));
    if (length == 0 || length == kLongestPath) return nullptr;
    // Taken whole, whatever its name: one the installation cannot use is refused there,
    // with its reason.
    return Utf8FromWide(path.data(), length);
  }

 private:
  static constexpr std::size_t kLongestPath = 32767;
};

}  // namespace

FolderPicker& ShellFolderPicker() {
  static ShellPicker picker;
  return picker;
}
