// The shell's folder picker as the tests see it: its control ids, and the walk down its
// folder tree, whether the tree is read in this process or from outside.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace support {

// Control ids of the shell's picker dialog.
constexpr int kTitleLine = 14146;
constexpr int kFolderTree = 14145;

// Follows the item names from the root (the desktop) down, each name matched as the
// end of an item's text (drives read " (C:)"), case aside, and each step expanded on
// the way. Null when a step is missing. `tree` offers Expand(item), Next(relation,
// item) and Text(item).
template <typename TreeView>
HTREEITEM FindItem(const TreeView& tree, const std::vector<std::string>& names) {
  HTREEITEM item = tree.Next(TVGN_ROOT, nullptr);
  for (const std::string& name : names) {
    tree.Expand(item);
    HTREEITEM child = tree.Next(TVGN_CHILD, item);
    for (; child != nullptr; child = tree.Next(TVGN_NEXT, child)) {
      std::string text = tree.Text(child);
      if (text.size() >= name.size() && lstrcmpiA(text.c_str() + text.size() - name.size(), name.c_str()) == 0) break;
    }
    if (child == nullptr) return nullptr;
    item = child;
  }
  return item;
}

}  // namespace support
