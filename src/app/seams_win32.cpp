#include "app/seams.h"

#include "app/lifetime.h"
#include "install/file_system.h"
#include "install/process_operations.h"
#include "ui/fatal_error.h"
#include "ui/text_heap.h"
#include "wizard/folder_picker.h"

// Each seam's real implementation is bound here, once, before anything else runs.
void BindPlatformSeams() {
  Seam<TextHeap>::Bind(&SystemTextHeap());
  Seam<FatalReport>::Bind(ShowFatalErrorAndEnd);
  Seam<FileSystem>::Bind(&SystemFileSystem());
  Seam<FolderPicker>::Bind(&ShellFolderPicker());
  Seam<ProcessOperations>::Bind(&SystemProcesses());
}
