// The shell's folder picker as the tests see it: its control ids, and the walk down its
// folder tree, whether the tree is read in this process or from outside.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "support/wide_win32.h"

namespace support {

// Control ids of the shell's picker dialog.
constexpr int kTitleLine = 14146;
constexpr int kFolderTree = 14145;

// Follows the item names from the root (the desktop) down, each name matched as the
// end of an item's text (drives read " (C:)"), case aside, and each step expanded on
// the way. Null when a step is missing. `tree` offers Expand(item), Next(relation,
// item) and Text(item), the text in UTF-16.
template <typename TreeView>
HTREEITEM FindItem(const TreeView& tree, const std::vector<std::wstring>& names) {
  HTREEITEM item = tree.Next(TVGN_ROOT, nullptr);
  for (const std::wstring& name : names) {
    tree.Expand(item);
    HTREEITEM child = tree.Next(TVGN_CHILD, item);
    for (; child != nullptr; child = tree.Next(TVGN_NEXT, child)) {
      std::wstring text = tree.Text(child);
      if (text.size() >= name.size() && lstrcmpiW(text.c_str() + text.size() - name.size(), name.c_str()) == 0) break;
    }
    if (child == nullptr) return nullptr;
    item = child;
  }
  return item;
}

// The same with the names in UTF-8.
template <typename TreeView>
HTREEITEM FindItem(const TreeView& tree, const std::vector<std::string>& names) {
  std::vector<std::wstring> wide;
  for (const std::string& name : names) wide.push_back(Wide(name));
  return FindItem(tree, wide);
}

// The name the shell shows for one of its folders (a CSIDL_ number), in the language of
// the system's locale.
inline std::wstring ShellName(int folder) {
  ITEMIDLIST* item = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, folder, &item))) return L"";
  SHFILEINFOW info{};
  SHGetFileInfoW(reinterpret_cast<const wchar_t*>(item), 0, &info, sizeof info, SHGFI_PIDL | SHGFI_DISPLAYNAME);
  CoTaskMemFree(item);
  return info.szDisplayName;
}
inline std::wstring ComputerName() { return ShellName(CSIDL_DRIVES); }

}  // namespace support
