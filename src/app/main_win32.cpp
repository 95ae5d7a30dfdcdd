#include <windows.h>

#include "app/lifetime.h"

// No command line is read. The platform behind the seams is bound in seams_win32.cpp.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return RunInstaller(); }
