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

class BoundFileSystem {
 public:
  explicit BoundFileSystem(FileSystem& fileSystem);
  ~BoundFileSystem();
  BoundFileSystem(const BoundFileSystem&) = delete;
  BoundFileSystem& operator=(const BoundFileSystem&) = delete;

 private:
  FileSystem* previous_;
};

class BoundFolderPicker {
 public:
  explicit BoundFolderPicker(FolderPicker& picker);
  ~BoundFolderPicker();
  BoundFolderPicker(const BoundFolderPicker&) = delete;
  BoundFolderPicker& operator=(const BoundFolderPicker&) = delete;

 private:
  FolderPicker* previous_;
};

class BoundProcesses {
 public:
  explicit BoundProcesses(ProcessOperations& processes);
  ~BoundProcesses();
  BoundProcesses(const BoundProcesses&) = delete;
  BoundProcesses& operator=(const BoundProcesses&) = delete;

 private:
  ProcessOperations* previous_;
};

}  // namespace support
