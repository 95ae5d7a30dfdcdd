// Where the window stands: centred on the whole primary screen, never clamped.
#pragma once

struct WindowOrigin {
  int left, top;
};

// Integer division truncating toward zero, so a screen smaller than the window
// gives a negative coordinate.
inline WindowOrigin CentredOrigin(int screenWidth, int screenHeight, int windowWidth, int windowHeight) {
  return {(screenWidth - windowWidth) / 2, (screenHeight - windowHeight) / 2};
}
