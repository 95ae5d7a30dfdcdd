// Seams bound for one scope. Each binds its implementation when made and, when it goes,
// binds again what was bound when it was made, so that a test may bind a fresh window or
// file system inside a fixture's, and the platform's bindings come back after a test that
// bound its own:
//
//   InMemoryWindow window;
//   BoundWindow bound{window};  // the control operations act on `window` until `bound` goes
//   BoundFileSystem none{nullptr};  // no file system until `none` goes
//
// Declare the binding after what it binds, so that it goes first.
#pragma once
#include <cstddef>

#include "install/file_system.h"
#include "install/process_operations.h"
#include "ui/control_operations.h"
#include "ui/seam.h"
#include "wizard/folder_picker.h"

namespace support {

template <typename T>
class ScopedBinding {
 public:
  explicit ScopedBinding(T& implementation) : previous_(Seam<T>::Bound()) { Seam<T>::Bind(&implementation); }
  // None bound for the scope.
  explicit ScopedBinding(std::nullptr_t) : previous_(Seam<T>::Bound()) { Seam<T>::Bind(nullptr); }
  ~ScopedBinding() { Seam<T>::Bind(previous_); }
  ScopedBinding(const ScopedBinding&) = delete;
  ScopedBinding& operator=(const ScopedBinding&) = delete;

 private:
  T* previous_;
};

using BoundWindow = ScopedBinding<ControlOperations>;
using BoundFileSystem = ScopedBinding<FileSystem>;
using BoundFolderPicker = ScopedBinding<FolderPicker>;
using BoundProcesses = ScopedBinding<ProcessOperations>;

}  // namespace support
