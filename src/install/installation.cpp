#include "install/installation.h"

#include "ui/control_operations.h"

// Writing the files arrives with its own change; until then Next only moves on.
void OnClick按钮6() { SetCurrentPage(InstallerWindow, 选择夹1, 3); }
