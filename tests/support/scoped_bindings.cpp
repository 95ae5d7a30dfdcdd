#include "support/scoped_bindings.h"

namespace support {
namespace {
// What the scopes bound last, per seam: the product's bindings cannot be read back.
WindowNumber windowNumber = 0;
ControlOperations* window = nullptr;
FileSystem* fileSystem = nullptr;
FolderPicker* picker = nullptr;
ProcessOperations* processes = nullptr;
}  // namespace

BoundWindow::BoundWindow(ControlOperations& bound, WindowNumber number)
    : previousNumber_(windowNumber), previous_(window) {
  windowNumber = number;
  window = &bound;
  BindControlOperations(number, &bound);
}
BoundWindow::~BoundWindow() {
  windowNumber = previousNumber_;
  window = previous_;
  BindControlOperations(windowNumber, window);
}

BoundFileSystem::BoundFileSystem(FileSystem& bound) : previous_(fileSystem) {
  fileSystem = &bound;
  BindFileSystem(&bound);
}
BoundFileSystem::~BoundFileSystem() {
  fileSystem = previous_;
  BindFileSystem(fileSystem);
}

BoundFolderPicker::BoundFolderPicker(FolderPicker& bound) : previous_(picker) {
  picker = &bound;
  BindFolderPicker(&bound);
}
BoundFolderPicker::~BoundFolderPicker() {
  picker = previous_;
  BindFolderPicker(picker);
}

BoundProcesses::BoundProcesses(ProcessOperations& bound) : previous_(processes) {
  processes = &bound;
  BindProcessOperations(&bound);
}
BoundProcesses::~BoundProcesses() {
  processes = previous_;
  BindProcessOperations(processes);
}

}  // namespace support
