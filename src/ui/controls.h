// Numbers by which handlers name the window, its controls and their events.
#pragma once
#include <cstdint>

using WindowNumber = std::uint32_t;
using ControlNumber = std::uint32_t;

inline constexpr WindowNumber InstallerWindow = 1375797249;
// The window addressed as a control of itself: top four bits zero, unlike any real control.
inline constexpr ControlNumber WindowItself = 100728832;

enum : ControlNumber {
  图片框1 = 369164290,
  选择夹1 = 369164291,
  透明标签1 = 369164292,
  透明标签2 = 369164293,
  按钮1 = 369164300,
  编辑框1 = 369164299,
  选择框1 = 369164303,
  按钮3 = 369164302,
  按钮2 = 369164301,
  透明标签3 = 369164309,
  编辑框2 = 369164310,
  按钮4 = 369164311,
  按钮5 = 369164320,
  按钮6 = 369164321,
  透明标签4 = 369164318,
  进度条1 = 369164317,
  编辑框3 = 369164319,
  按钮7 = 369164332,
  透明标签5 = 369164333,
  透明标签6 = 369164334,
  按钮8 = 369164336,
};

// Window events carry the numbers the window defines; control events follow them.
enum class Event : std::uint32_t {
  Created = 0,
  CloseQuery = 1,
  AboutToBeDestroyed = 2,
  Moved = 3,
  Resized = 4,
  Click = 16,
  TextChanged = 17,
};
