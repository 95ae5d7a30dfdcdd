// The real InstallerWindow, built from the layout, and the control operations on it.
#pragma once
#include <windows.h>

#include "ui/banner_win32.h"
#include "ui/control_operations.h"
#include "ui/display_scale.h"
#include "ui/handles_win32.h"
#include "ui/layout.h"

// A font of the layout: its face at `height` (a LOGFONT height), with the settings all
// three share. Null when the system cannot make it.
UniqueFont CreateLayoutFont(int height);
// The font a control of that role is given at `dpi`: a layout font at its scaled height,
// or for buttons the system's default GUI font, its face and weight, at its height scaled
// from the system DPI to `dpi`. Null for no font, or when the system cannot make it.
UniqueFont CreateFontFor(FontRole role, int dpi);

// The private message that carries a queued destroy request.
inline constexpr UINT kDestroyRequest = WM_APP + 101;

class Win32Window final : public ControlOperations {
 public:
  Win32Window() = default;
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the window hidden with its controls, shows page 0, raises the created,
  // moved and resized events, then shows and activates the window. False when the
  // window or a control cannot be created.
  bool Load(const WindowLayout& layout, HINSTANCE instance);
  bool Exists() const { return window_ != nullptr; }
  HWND handle() const { return window_; }
  // The DPI the window is laid out for.
  int dpi() const { return dpi_; }
  // The banner as the picture box paints it.
  const DecodedPicture& banner() const { return banner_; }
  // From here on the destruction of the window ends the loop.
  void EnterLoop() { loopEntered_ = true; }
  // The window's look at a key before its control gets it; true when it was consumed.
  bool PreTranslateKey(const MSG& message);

  // ControlOperations
  void ShowPage(ControlNumber container, int page) override;
  Text ReadText(ControlNumber edit) override;
  void WriteText(ControlNumber edit, const char* text) override;
  void AppendToText(ControlNumber edit, const char* text) override;
  void WriteDisabled(ControlNumber control, bool disabled) override;
  bool ReadTicked(ControlNumber checkBox) override;
  void WritePosition(ControlNumber bar, int position) override;
  void WriteBarFailed(ControlNumber bar) override;
  void QueueDestroy() override;
  void Pause(int milliseconds) override;

 private:
  struct Control {
    const ControlRow* row = nullptr;
    HWND hwnd = nullptr;
  };

  static LRESULT CALLBACK WindowProcedure(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK ContainerProcedure(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK PictureProcedure(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK LabelProcedure(HWND, UINT, WPARAM, LPARAM);

  LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnContainerMessage(HWND container, UINT message, WPARAM wParam, LPARAM lParam);
  void OnActivate(bool active);
  void OnDestroy();
  // Windows suggests the rectangle on the screen of the new DPI.
  void OnDpiChanged(int dpi, const RECT& suggested);

  bool RegisterClasses();
  // Everything that follows the DPI: the icons, the fonts (given to the controls that exist),
  // the banner. False when a font cannot be made; the fonts before stay.
  void MakeIcons();
  bool MakeFonts();
  void MakeBanner();
  WindowSize OuterSize(int dpi) const;
  // A control's rectangle in its parent at the window's DPI: the one place the scale is applied.
  LayoutRect Place(const ControlRow& row) const { return Scaled(row.rect, dpi_); }
  bool CreateControl(Control& control);
  HFONT FontFor(FontRole role) const;
  // The existing window's control of that number, or null.
  Control* Find(ControlNumber number);
  // Ends the program through the fatal report when there is no such control of that kind.
  Control& At(ControlNumber number, ControlKind kind);
  Control* FromHandle(HWND hwnd);
  void MoveFocus(bool backward);

  const WindowLayout* layout_ = nullptr;
  HINSTANCE instance_ = nullptr;
  HWND window_ = nullptr;
  HWND container_ = nullptr;
  int dpi_ = kLayoutDpi;
  Control controls_[kControlCount];
  UniqueFont fonts_[kFontCount];
  UniqueFont buttonFont_;
  UniqueIcon largeIcon_, smallIcon_;
  int iconSizes_[2] = {0, 0};  // of the large and the small icon, as loaded
  DecodedPicture banner_;  // stretched to the picture box at the window's DPI
  HWND rememberedFocus_ = nullptr;
  bool pendingDestruction_ = false;
  bool loopEntered_ = false;
  bool created_ = false;
};
