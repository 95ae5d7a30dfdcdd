/*
 * Keeps the window bound last, with its number, in file-wide variables, so that a scope can save
 * both, bind its own and put them back; nested scopes must therefore end in reverse order.
 */
#include "support/scoped_bindings.h"

namespace support {
namespace {
WindowNumber windowNumber = 0;
ControlOperations* window = nullptr;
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

}  // namespace support
