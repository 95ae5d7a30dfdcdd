#include "wizard/folder_picker.h"

OwnedText BrowseForFolder(const char* title, bool listFiles) {
  FolderPicker* picker = Seam<FolderPicker>::Bound();
  return OwnedText{picker == nullptr ? nullptr : picker->Browse(title, listFiles)};
}
