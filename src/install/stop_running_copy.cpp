#include "install/stop_running_copy.h"

// Ending a running copy arrives with its own change.
void OnCreatedInstallerWindow() {}
