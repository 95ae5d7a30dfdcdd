#include "app/seams.h"

#include "app/lifetime.h"
#include "install/file_system.h"
#include "install/process_operations.h"
#include "ui/fatal_error.h"
#include "ui/text_heap.h"
#include "wizard/folder_picker.h"

// Each seam's real implementation is bound here, once, before anything else runs.
void BindPlatformSeams() {
  BindTextHeap(&SystemTextHeap());
  BindFatalReport(ShowFatalErrorAndEnd);
  BindFileSystem(&SystemFileSystem());
  BindFolderPicker(&ShellFolderPicker());
  BindProcessOperations(&SystemProcesses());
}
