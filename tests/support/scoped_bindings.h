// Seams bound for one scope. Each binds its implementation when made and, when it goes,
// puts back the binding of the same seam that an enclosing scope made (none at the
// outermost), so that a test may bind a fresh window or file system inside a fixture's:
//
//   InMemoryWindow window;
//   BoundWindow bound{window};  // the control operations act on `window` until `bound` goes
//
// Declare the binding after what it binds, so that it goes first.
#pragma once
#include "install/file_system.h"
#include "install/process_operations.h"
#include "ui/control_operations.h"
#include "wizard/folder_picker.h"

namespace support {

// What the scopes bound last is kept here: the product's bindings cannot be read back.
template <typename Seam, void (*Bind)(Seam*)>
class ScopedBinding {
 public:
  explicit ScopedBinding(Seam& seam) : previous_(current) {
    current = &seam;
    Bind(&seam);
  }
  ~ScopedBinding() {
    current = previous_;
    Bind(current);
  }
  ScopedBinding(const ScopedBinding&) = delete;
  ScopedBinding& operator=(const ScopedBinding&) = delete;

 private:
  static inline Seam* current = nullptr;
  Seam* previous_;
};

using BoundFileSystem = ScopedBinding<FileSystem, BindFileSystem>;
using BoundFolderPicker = ScopedBinding<FolderPicker, BindFolderPicker>;
using BoundProcesses = ScopedBinding<ProcessOperations, BindProcessOperations>;

// The control operations also take the window's number.
class BoundWindow {
 public:
  explicit BoundWindow(ControlOperations& window, WindowNumber number = InstallerWindow);
  ~BoundWindow();
  BoundWindow(const BoundWindow&) = delete;
  BoundWindow& operator=(const BoundWindow&) = delete;

 private:
  WindowNumber previousNumber_;
  ControlOperations* previous_;
};

}  // namespace support
