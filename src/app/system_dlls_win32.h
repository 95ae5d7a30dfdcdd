// Where the installer's system DLLs come from. It runs elevated from a download folder,
// where anybody can put a file: a DLL planted there must never be loaded in place of a
// system one.
#pragma once

// First of all at start-up: limits the search of the DLLs that system DLLs load by name
// themselves to the system folder, where the system can (Windows 8 and later, Windows 7
// and Vista with KB2533623); elsewhere only the current directory leaves the search.
// The DLLs the installer loads itself (delay-loaded at their first call) are taken from
// the system folder by their full path in any case.
void RestrictDllSearchToSystem();
