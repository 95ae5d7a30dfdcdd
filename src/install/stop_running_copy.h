// Ending a running copy of the main program before the window shows.
#pragma once

// Ends one running process of the executable `name`: the owner of the top-level
// window titled `name` when that process is itself named `name`, else the first
// process of that name in the system's order. True when one was found and the
// request to end it succeeded. Shows nothing and does not wait.
bool StopRunningCopy(const char* name);

// The created event of the installer window.
void OnCreatedInstallerWindow();
