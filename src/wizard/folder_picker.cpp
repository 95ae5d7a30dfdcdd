/*
 * Routes each browse request to the bound picker and owns the text it returns.
 */
#include "wizard/folder_picker.h"

namespace {
FolderPicker* boundPicker = nullptr;
}  // namespace

void BindFolderPicker(FolderPicker* picker) { boundPicker = picker; }

OwnedText BrowseForFolder(const char* title, bool listFiles) {
  return OwnedText{boundPicker == nullptr ? nullptr : boundPicker->Browse(title, listFiles)};
}
