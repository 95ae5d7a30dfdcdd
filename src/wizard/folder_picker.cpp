#include "wizard/folder_picker.h"

namespace {
FolderPicker* boundPicker = nullptr;
}  // namespace

void BindFolderPicker(FolderPicker* picker) { boundPicker = picker; }

Text BrowseForFolder(const char* title, bool listFiles) {
  return boundPicker == nullptr ? nullptr : boundPicker->Browse(title, listFiles);
}
