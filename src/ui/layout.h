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

// Controls with this page are direct children of the window; the others lie on
// that page of the page container.
inline constexpr int kOnWindow = -1;
inline constexpr int kNoTabStop = -1;

struct ControlRow {
  ControlNumber number;
  ControlKind kind;
  int page;
  LayoutRect rect;
  const char* text;
  FontRole font;
  std::uint8_t flags;
  int tabOrder;  // position in the Tab order, kNoTabStop when Tab never reaches it
};

struct WindowLayout {
  WindowNumber number;
  const char* title;
  int outerWidth, outerHeight;
  int startState;  // 3 maximised, 2 minimised, anything else normal
  bool visible;
  bool escCloses;
  bool enterMovesFocus;
};

struct FontRow {
  FontRole role;
  int height;  // LOGFONT height: negative, the character height in pixels
};

inline constexpr int kPageCount = 5;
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
