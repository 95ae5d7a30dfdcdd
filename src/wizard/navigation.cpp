#include "wizard/navigation.h"

#include "ui/control_operations.h"
#include "ui/layout.h"

void OnClick按钮1() { SetCurrentPage(InstallerWindow, 选择夹1, kStatementPage); }
void OnClick按钮3() { SetCurrentPage(InstallerWindow, 选择夹1, kWelcomePage); }
void OnClick按钮2() { SetCurrentPage(InstallerWindow, 选择夹1, kDirectoryPage); }
void OnClick按钮5() { SetCurrentPage(InstallerWindow, 选择夹1, kStatementPage); }
void OnClick按钮7() { SetCurrentPage(InstallerWindow, 选择夹1, kFinishPage); }
void OnClick按钮8() { DestroyInstallerWindow(); }
void OnTextChanged编辑框3() {}

// The box has toggled itself already; two separate reads, so exactly one write per click.
void OnClick选择框1() {
  if (IsChecked(InstallerWindow, 选择框1) == 1) SetDisabled(InstallerWindow, 按钮2, false);
  if (IsChecked(InstallerWindow, 选择框1) == 0) SetDisabled(InstallerWindow, 按钮2, true);
}
