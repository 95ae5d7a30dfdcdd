// The system's folder picker, behind a seam so that handlers run without a window system.
#pragma once

#include "ui/seam.h"
#include "ui/text.h"

class FolderPicker {
 public:
  // Shows the picker modal to the whole program with `title` as its instruction line,
  // from the whole namespace and with nothing preselected. The picked folder's
  // file-system path as a new text, whatever its name, or the absent text when nothing
  // with a file-system path was picked.
  virtual Text Browse(const char* title, bool listFiles) = 0;

 protected:
  ~FolderPicker() = default;
};

// The picker that BrowseForFolder shows is bound as Seam<FolderPicker>. The absent text
// when none is bound: as if the user had cancelled.
OwnedText BrowseForFolder(const char* title, bool listFiles = false);

// The shell's own picker; defined only in the Windows build.
FolderPicker& ShellFolderPicker();
