// The window and its controls as data: one table, read by the model and by the
// builder of the real window alike.
#pragma once
#include <cstdint>

#include "ui/controls.h"

enum class ControlKind : std::uint8_t {
  PictureBox,
  PageContainer,
  TransparentLabel,
  Button,
  EditBox,
  CheckBox,
  ProgressBar,
};

enum class FontRole : std::uint8_t { None, Gui, Headline, SubLine, Body };

enum ControlFlag : std::uint8_t {
  kVisible = 1,
  kDisabled = 2,
  kTabStop = 4,
  kMultiLine = 8,  // edit boxes: several lines, Enter breaks the line
};

struct LayoutRect {
  int left, top, width, height;
};

// The page container's pages, in the order the wizard goes through them. A control on
// kOnWindow is a direct child of the window and lies on no page.
enum Page : int {
  kOnWindow = -1,
  kWelcomePage,    // "欢迎"
  kStatementPage,  // "声明"
  kDirectoryPage,  // "选择目录"
  kInstallPage,    // "安装"
  kFinishPage,     // "完成"
};
inline constexpr int kPageCount = kFinishPage + 1;

inline constexpr int kNoTabStop = -1;

struct ControlRow {
  ControlNumber number;
  ControlKind kind;
  Page page;
  LayoutRect rect;
  const char* text;
  FontRole font;
  std::uint8_t flags;
  int tabOrder;  // position in the Tab order, kNoTabStop when Tab never reaches it
};

// How the window shows once it has been created.
enum class StartState : std::uint8_t { Normal, Minimised, Maximised };

// Enter moves no focus and presses no button: the window has no default button, and no
// setting changes that.
struct WindowLayout {
  WindowNumber number;
  const char* title;
  int outerWidth, outerHeight;
  StartState startState;
  bool visible;
  bool escCloses;
};

struct FontRow {
  FontRole role;
  int height;  // LOGFONT height: negative, the character height in pixels
};

inline constexpr int kControlCount = 21;
inline constexpr int kFontCount = 3;
// The progress bar's range: its own defaults, which the layout leaves unchanged.
inline constexpr int kBarMinimum = 0;
inline constexpr int kBarMaximum = 100;

extern const WindowLayout kInstallerWindowLayout;
// layout.cpp checks at compile time that every row is filled in and that numbers and
// tab positions are unique.
extern const ControlRow kControls[kControlCount];
extern const FontRow kFonts[kFontCount];
extern const char* const kFontFace;

// Whether the kind can take the keyboard focus.
bool TakesFocus(ControlKind kind);
