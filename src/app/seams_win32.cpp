#include "app/seams_win32.h"

#include "install/file_system.h"

// Each seam's real implementation is bound here, once, before the window exists.
void BindPlatformSeams() {
  BindFileSystem(&SystemFileSystem());
}
