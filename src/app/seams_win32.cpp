#include "app/seams_win32.h"

#include "install/file_system.h"
#include "install/process_operations.h"
#include "wizard/folder_picker.h"

// Each seam's real implementation is bound here, once, before the window exists.
void BindPlatformSeams() {
  BindFileSystem(&SystemFileSystem());
  BindFolderPicker(&ShellFolderPicker());
  BindProcessOperations(&SystemProcesses());
}
