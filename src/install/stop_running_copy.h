// Ending a running copy of the main program before the window shows.
#pragma once

// The created event of the installer window.
void OnCreatedInstallerWindow();
