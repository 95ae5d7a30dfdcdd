// Calls through every delay-load thunk of the product's code, without calling the
// functions they lead to. Linked as installer.exe is, from the same libraries with the
// same delay-import libraries, it holds the same thunks: the linker takes a thunk in
// for each function that the linked code names. A thunk's first call asks the
// delay-load helper for its function; the helper has the product's own hook load the
// DLL, and the hook below looks the name up in it, then hands back a stand-in that
// returns at once, which the helper writes into the thunk's slot and the thunk jumps to.
// Prints one line a thunk and exits with 1 when any of them failed.
#include <windows.h>
#include <delayimp.h>

#include <cstdio>
#include <cstring>

#include "app/lifetime.h"
#include "app/system_dlls_win32.h"

// The descriptor of each delay-import library, named after the library's file.
#define DELAY_DESCRIPTOR(dll) _DELAY_IMPORT_DESCRIPTOR_lib##dll##_delay_a
#define X(dll) extern "C" const ImgDelayDescr DELAY_DESCRIPTOR(dll);
DELAY_LOADED_DLLS
#undef X

namespace {
#define X(dll) &DELAY_DESCRIPTOR(dll),
const ImgDelayDescr* const kDescriptors[] = {DELAY_LOADED_DLLS};
#undef X

void StandIn() {}

// The product's hook, which loads each DLL.
PfnDliHook productHook = nullptr;

struct Resolution {
  const char* dll = nullptr;
  const char* name = nullptr;
  FARPROC function = nullptr;
  wchar_t module[MAX_PATH] = L"";
} resolution;

FARPROC WINAPI Notify(unsigned notification, PDelayLoadInfo info) {
  if (notification != dliNotePreGetProcAddress) return productHook(notification, info);
  resolution.dll = info->szDll;
  resolution.name = info->dlp.fImportByName ? info->dlp.szProcName : "(by ordinal)";
  resolution.function = info->dlp.fImportByName ? GetProcAddress(info->hmodCur, info->dlp.szProcName) : nullptr;
  GetModuleFileNameW(info->hmodCur, resolution.module, MAX_PATH);
  return reinterpret_cast<FARPROC>(StandIn);
}

// Whether `path` lies in `folder`, letter case aside.
bool Within(const wchar_t* path, const wchar_t* folder) {
  int length = lstrlenW(folder);
  return CompareStringOrdinal(path, length, folder, length, TRUE) == CSTR_EQUAL && path[length] == L'\\';
}

// The system folder, or for the common controls the side-by-side store.
bool FromTheSystem(const wchar_t* module) {
  wchar_t system[MAX_PATH], sideBySide[MAX_PATH + 8];
  GetSystemDirectoryW(system, MAX_PATH);
  lstrcpyW(sideBySide + GetWindowsDirectoryW(sideBySide, MAX_PATH), L"\\winsxs");
  return Within(module, system) || Within(module, sideBySide);
}
}  // namespace

int main(int argc, char**) {
  // Never true: the reference links what installer.exe's entry links.
  if (argc < 0) return RunInstaller();
  RestrictDllSearchToSystem();
  // The product's hook is in place before the first instruction.
  productHook = __pfnDliNotifyHook2;
  if (productHook == nullptr) {
    std::printf("FAILED: the delay-load helper has no hook\n");
    return 1;
  }
  __pfnDliNotifyHook2 = Notify;
  auto* base = reinterpret_cast<const char*>(GetModuleHandleW(nullptr));
  int failures = 0;
  for (const ImgDelayDescr* descriptor : kDescriptors) {
    const char* dll = base + descriptor->rvaDLLName;
    auto* slots = reinterpret_cast<FARPROC*>(const_cast<char*>(base) + descriptor->rvaIAT);
    auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + descriptor->rvaINT);
    int thunks = 0;
    for (; names[thunks].u1.AddressOfData != 0; ++thunks) {
      const char* name = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names[thunks].u1.AddressOfData)->Name;
      FARPROC thunk = slots[thunks];
      resolution = Resolution{};
      if (thunk != nullptr) reinterpret_cast<void (*)()>(thunk)();
      const bool passed = thunk != nullptr && resolution.name != nullptr && std::strcmp(resolution.name, name) == 0 &&
                          _stricmp(resolution.dll, dll) == 0 && resolution.function != nullptr &&
                          FromTheSystem(resolution.module) && slots[thunks] == reinterpret_cast<FARPROC>(StandIn);
      std::printf("%s %s %s: %ls\n", passed ? "ok" : "FAILED", dll, name,
                  thunk == nullptr ? L"no thunk" : resolution.module);
      if (!passed) ++failures;
    }
    if (thunks == 0) {
      std::printf("FAILED %s: no function of it is linked\n", dll);
      ++failures;
    }
  }
  std::printf("%d failed\n", failures);
  return failures == 0 ? 0 : 1;
}
