// The process from start to end: start-up, the window, the loop, the orderly end.
#pragma once

// Runs the whole program and gives the exit code.
int RunInstaller();
