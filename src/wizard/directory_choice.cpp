/*
 * Copies a picked folder's path into the directory box; empty results change nothing.
 */
#include "wizard/directory_choice.h"

#include "ui/control_operations.h"
#include "wizard/folder_picker.h"

void OnClick按钮4() {
  OwnedText path = BrowseForFolder("请选择安装目录");
  if (TextLength(path.get()) != 0) SetText(InstallerWindow, 编辑框2, path.get());
}
