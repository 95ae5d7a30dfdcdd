// The process from start to end: start-up, the window, the loop, the orderly end.
#pragma once

// Runs the whole program and gives the exit code.
int RunInstaller();

// The fatal report: an error box with no owner, then the end with exit code -1 and
// without the end step.
[[noreturn]] void ShowFatalErrorAndEnd(const char* message);
