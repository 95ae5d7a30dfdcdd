// The security that a directory made now is created with.
#pragma once
#include <windows.h>

// Whether the process runs with an elevated token.
bool ProcessIsElevated();

// Null, for the process's default, unless the process runs elevated: then the access
// list of CreatedDirectoryAccess. Worked out once.
SECURITY_ATTRIBUTES* CreatedDirectorySecurity();
