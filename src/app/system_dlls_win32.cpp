#include "app/system_dlls_win32.h"

#include <windows.h>
#include <delayimp.h>

namespace {

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

// Null where the system has neither SetDefaultDllDirectories nor the LOAD_LIBRARY_SEARCH
// flags of LoadLibraryEx: the update that brings one brings both.
SetDefaultDllDirectoriesFunction SetDefaultDllDirectoriesOfTheSystem() {
  static const auto function = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
  return function;
}

// A name that the activation context redirects: comctl32, bound to version 6 by the
// manifest. Given the full path of the system folder's comctl32.dll, Wine's loader takes
// that file and not version 6 from the side-by-side store (probed); so such a name is
// given bare, and the context names its file before any folder is searched.
bool RedirectedByActivationContext(const wchar_t* name) {
  ACTCTX_SECTION_KEYED_DATA data = {};
  data.cbSize = sizeof data;
  return FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, name, &data) != FALSE;
}

// The DLL from the system folder, never by a search that could reach the installer's
// own: by its full path, and what it imports from the system folder too (only there
// where the system has the flag, else from the DLL's own folder first).
HMODULE LoadFromSystemFolder(const char* dll) {
  constexpr UINT kNameRoom = 64;
  wchar_t path[MAX_PATH + kNameRoom];
  const UINT folder = GetSystemDirectoryW(path, MAX_PATH);
  if (folder == 0 || folder >= MAX_PATH) return nullptr;
  wchar_t* name = path + folder + 1;
  path[folder] = L'\\';
  UINT length = 0;
  for (; dll[length] != '\0'; ++length) {
    // The names are the delay-import libraries' own, ASCII.
    if (length + 1 >= kNameRoom || static_cast<unsigned char>(dll[length]) >= 0x80) return nullptr;
    name[length] = static_cast<wchar_t>(dll[length]);
  }
  name[length] = L'\0';

  const bool searchFlags = SetDefaultDllDirectoriesOfTheSystem() != nullptr;
  if (RedirectedByActivationContext(name)) return LoadLibraryExW(name, nullptr, searchFlags ? LOAD_LIBRARY_SEARCH_SYSTEM32 : 0);
  return LoadLibraryExW(path, nullptr, searchFlags ? LOAD_LIBRARY_SEARCH_SYSTEM32 : LOAD_WITH_ALTERED_SEARCH_PATH);
}

// Called by the delay-load helper before it loads a DLL at the first call into it. Left
// without a module, the helper would load the DLL by its bare name with the default
// search, so a DLL that cannot be had from the system folder ends the program here, as
// a fatal error does; with no box, which might need that very DLL.
FARPROC WINAPI BeforeDelayLoad(unsigned notification, PDelayLoadInfo info) {
  if (notification != dliNotePreLoadLibrary) return nullptr;
  HMODULE module = LoadFromSystemFolder(info->szDll);
  if (module == nullptr) ExitProcess(0xFFFFFFFFu);
  return reinterpret_cast<FARPROC>(module);
}

// The DLLs that the system's own DLLs load by name on their own, as Wine's trace of a
// start, a browse and an installation shows them. Taken from the system folder before
// anything asks for them, each is then found among the loaded modules, which come before
// any folder in every search. Where the system has no SetDefaultDllDirectories, its DLLs
// search the installer's folder first for these; under Wine msimg32 even then.
const char* const kLoadedByTheSystem[] = {
    "imm32.dll",    // by user32, for input methods
    "winex11.drv",  // by Wine's user32: its display driver (there is none elsewhere)
    "uxtheme.dll",  // by user32 and comctl32, for themed drawing
    "msimg32.dll",  // by Wine's uxtheme, from the installer's folder first even after
                    // SetDefaultDllDirectories
};

}  // namespace

// The helper's hook, in place before the program's first instruction. Defined here, it
// is the program's one: libmingwex's own empty one is then never linked.
PfnDliHook __pfnDliNotifyHook2 = BeforeDelayLoad;

void RestrictDllSearchToSystem() {
  const SetDefaultDllDirectoriesFunction setDefault = SetDefaultDllDirectoriesOfTheSystem();
  if (setDefault == nullptr || !setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32))
    SetDllDirectoryW(L"");  // at least the current directory leaves the search
  // Kept for the life of the process; one the system does not have is not loaded.
  for (const char* dll : kLoadedByTheSystem) LoadFromSystemFolder(dll);
}
