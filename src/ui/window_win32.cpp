#include "ui/window_win32.h"

#include <commctrl.h>

#include "ui/dpi_win32.h"
#include "ui/embedded.h"
#include "ui/events.h"
#include "ui/fatal_error.h"
#include "ui/focus.h"
#include "ui/placement.h"
#include "ui/wide_text_win32.h"

namespace {
// Unicode classes and procedures, so that every window and control holds UTF-16.
const wchar_t kWindowClass[] = L"InstallerWindow";
const wchar_t kContainerClass[] = L"InstallerPageContainer";
const wchar_t kPictureClass[] = L"InstallerPictureBox";
const wchar_t kLabelClass[] = L"InstallerTransparentLabel";
// A caption with the system menu and its close box; no sizing border, no other box.
constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

// Our own classes keep their object from the creation parameters.
template <typename T>
T* FromUserData(HWND hwnd, UINT message, LPARAM lParam) {
  // WM_NCCREATE is not the first message a top-level window gets; WM_GETMINMAXINFO comes before
  // it. Until the pointer is stored the result is null, so callers must allow for that.
  if (message == WM_NCCREATE) {
    auto create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  return reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

bool Register(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, HBRUSH background, int extraBytes,
              HICON icon = nullptr, HICON smallIcon = nullptr) {
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.cbWndExtra = extraBytes;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);  // a resource number, no text
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  windowClass.hIcon = icon;
  windowClass.hIconSm = smallIcon;
  // A class already registered in this process counts as success.
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// A class background may be a system colour index plus one in place of a brush; the added one
// keeps index 0 distinct from a null brush.
HBRUSH ButtonFace() { return reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1); }
}  // namespace

void Win32Window::MakeIcons() {
  const int sizes[2] = {SystemMetricAt(SM_CXICON, dpi_), SystemMetricAt(SM_CXSMICON, dpi_)};
  if (sizes[0] != iconSizes_[0] || sizes[1] != iconSizes_[1]) {
    UniqueIcon large(static_cast<HICON>(LoadImageW(instance_, L"WindowIcon", IMAGE_ICON, sizes[0], sizes[0], 0)));
    UniqueIcon small(static_cast<HICON>(LoadImageW(instance_, L"WindowIcon", IMAGE_ICON, sizes[1], sizes[1], 0)));
    if (window_ != nullptr) {
      // The class keeps them too: the ones it had are about to be destroyed.
      SetClassLongPtrW(window_, GCLP_HICON, reinterpret_cast<LONG_PTR>(large.get()));
      SetClassLongPtrW(window_, GCLP_HICONSM, reinterpret_cast<LONG_PTR>(small.get()));
    }
    largeIcon_ = std::move(large);
    smallIcon_ = std::move(small);
    iconSizes_[0] = sizes[0];
    iconSizes_[1] = sizes[1];
  }
  if (window_ == nullptr) return;
  if (largeIcon_) SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(largeIcon_.get()));
  if (smallIcon_) SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
}

bool Win32Window::RegisterClasses() {
  HINSTANCE instance = instance_;
  MakeIcons();
  return Register(instance, kWindowClass, WindowProcedure, ButtonFace(), 0, largeIcon_.get(), smallIcon_.get()) &&
         Register(instance, kContainerClass, ContainerProcedure, ButtonFace(), 0) &&
         Register(instance, kPictureClass, PictureProcedure, nullptr, 0) &&
         // No background brush: a transparent label lets its container show through.
         Register(instance, kLabelClass, LabelProcedure, nullptr, sizeof(LONG_PTR));
}

UniqueFont CreateLayoutFont(int height) {
  LOGFONTW font = {};
  font.lfHeight = height;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = GB2312_CHARSET;
  font.lfOutPrecision = OUT_STROKE_PRECIS;
  font.lfClipPrecision = CLIP_STROKE_PRECIS;
  font.lfQuality = DRAFT_QUALITY;
  font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  WideFromUtf8(kFontFace, font.lfFaceName);
  return UniqueFont(CreateFontIndirectW(&font));
}

UniqueFont CreateFontFor(FontRole role, int dpi) {
  if (role == FontRole::Gui) {
    LOGFONTW font = {};
    if (GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font) == 0) return nullptr;
    // The stock font is made for the system DPI.
    font.lfHeight = MulDiv(font.lfHeight, dpi, SystemDpi());
    font.lfWidth = MulDiv(font.lfWidth, dpi, SystemDpi());
    return UniqueFont(CreateFontIndirectW(&font));
  }
  for (const FontRow& row : kFonts)
    if (row.role == role) return CreateLayoutFont(Scaled(row.height, dpi));
  return nullptr;
}

bool Win32Window::MakeFonts() {
  UniqueFont fonts[kFontCount], button = CreateFontFor(FontRole::Gui, dpi_);
  for (int i = 0; i < kFontCount; ++i)
    if (!(fonts[i] = CreateFontFor(kFonts[i].role, dpi_))) return false;
  if (!button) return false;
  for (int i = 0; i < kFontCount; ++i) fonts_[i].swap(fonts[i]);
  buttonFont_.swap(button);
  // The controls change over before the fonts they had are deleted, at the end of scope.
  for (const Control& control : controls_)
    if (HFONT font = control.hwnd != nullptr ? FontFor(control.row->font) : nullptr)
      SendMessageW(control.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return true;
}

HFONT Win32Window::FontFor(FontRole role) const {
  if (role == FontRole::Gui) return buttonFont_.get();
  for (int i = 0; i < kFontCount; ++i)
    if (kFonts[i].role == role) return fonts_[i].get();
  return nullptr;
}

void Win32Window::MakeBanner() {
  LayoutRect box = {};
  for (const ControlRow& row : kControls)
    if (row.kind == ControlKind::PictureBox) box = Place(row);
  // What the client area shows of the box: at 96 DPI the frame covers its last columns.
  RECT client, shown;
  GetClientRect(window_, &client);
  OffsetRect(&client, -box.left, -box.top);
  const RECT whole = {0, 0, box.width, box.height};
  IntersectRect(&shown, &whole, &client);
  DecodedPicture decoded;
  if (!DecodeJpeg(RecordBytes(BannerPicture), decoded) ||
      !StretchPicture(decoded, box.width, box.height, shown, banner_))
    banner_.bitmap.reset();
}

WindowSize Win32Window::OuterSize(int dpi) const {
  return OuterSizeAt(*layout_, dpi, FrameSizeAt(kWindowStyle, 0, dpi));
}

bool Win32Window::CreateControl(Control& control) {
  const ControlRow& row = *control.row;
  DWORD style = WS_CHILD;
  if (row.flags & kDisabled) style |= WS_DISABLED;
  if (row.flags & kTabStop) style |= WS_TABSTOP;
  DWORD exStyle = 0;
  const wchar_t* windowClass = nullptr;
  switch (row.kind) {
    case ControlKind::Button:
      windowClass = L"BUTTON";
      style |= BS_PUSHBUTTON | BS_MULTILINE | BS_CENTER | BS_VCENTER;
      break;
    case ControlKind::CheckBox:
      windowClass = L"BUTTON";
      style |= BS_AUTOCHECKBOX | BS_MULTILINE | BS_LEFT | BS_VCENTER;
      break;
    case ControlKind::EditBox:
      windowClass = L"EDIT";
      exStyle = WS_EX_CLIENTEDGE;
      style |= ES_LEFT | ((row.flags & kMultiLine) ? ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN : ES_AUTOHSCROLL);
      break;
    case ControlKind::ProgressBar:
      windowClass = PROGRESS_CLASSW;
      exStyle = WS_EX_STATICEDGE;
      break;
    case ControlKind::PageContainer:
      // No WS_CLIPCHILDREN: the transparent labels need the background painted under them.
      windowClass = kContainerClass;
      break;
    case ControlKind::PictureBox:
      windowClass = kPictureClass;
      break;
    case ControlKind::TransparentLabel:
      windowClass = kLabelClass;
      exStyle = WS_EX_TRANSPARENT;
      break;
  }
  HWND parent = row.page == kOnWindow ? window_ : container_;
  const LayoutRect place = Place(row);
  control.hwnd = CreateWindowExW(exStyle, windowClass, WideText(row.text).get(), style, place.left, place.top,
                                 place.width, place.height, parent,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(row.number)), instance_, this);
  if (control.hwnd == nullptr) return false;
  if (HFONT font = FontFor(row.font)) SendMessageW(control.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (row.kind == ControlKind::EditBox) SendMessageW(control.hwnd, EM_SETLIMITTEXT, 0, 0);  // no length limit
  if (row.kind == ControlKind::ProgressBar)
    SendMessageW(control.hwnd, PBM_SETRANGE, 0, MAKELPARAM(kBarMinimum, kBarMaximum));
  if (row.kind == ControlKind::PageContainer) container_ = control.hwnd;
  return true;
}

bool Win32Window::Load(const WindowLayout& layout, HINSTANCE instance) {
  layout_ = &layout;
  instance_ = instance;
  for (int i = 0; i < kControlCount; ++i) controls_[i].row = &kControls[i];
  INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&classes);
  // Made at the system DPI, that of the primary screen it is centred on; its own DPI is
  // known once it exists, and should that differ it is made again for it below.
  dpi_ = SystemDpi();
  if (!RegisterClasses()) return false;
  WindowSize size = OuterSize(dpi_);
  WindowOrigin origin = CentredOrigin(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), size.width,
                                      size.height);
  window_ = CreateWindowExW(0, kWindowClass, WideText(layout.title).get(), kWindowStyle, origin.left, origin.top,
                            size.width, size.height, nullptr, nullptr, instance, this);
  if (window_ == nullptr) return false;
  if (int dpi = WindowDpi(window_); dpi != dpi_) {
    dpi_ = dpi;
    size = OuterSize(dpi_);
    origin = CentredOrigin(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), size.width, size.height);
    SetWindowPos(window_, nullptr, origin.left, origin.top, size.width, size.height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT outer;
  GetWindowRect(window_, &outer);
  if (outer.right - outer.left != size.width || outer.bottom - outer.top != size.height)
    SetWindowPos(window_, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  MakeIcons();
  if (!MakeFonts()) return false;
  MakeBanner();

  // Last row first: the container exists before the controls on its pages.
  for (int i = kControlCount - 1; i >= 0; --i)
    if (!CreateControl(controls_[i])) return false;
  // A new child goes below its siblings, which left them in reverse; sending each to the
  // bottom in the list's order puts the first row on top.
  for (const Control& control : controls_)
    SetWindowPos(control.hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  for (const Control& control : controls_) {
    const ControlRow& row = *control.row;
    if ((row.flags & kVisible) && (row.page == kOnWindow || row.page == kWelcomePage)) ShowWindow(control.hwnd, SW_SHOWNA);
  }

  // The window is still invisible while the created handler runs.
  RaiseEvent(layout.number, WindowItself, Event::Created);
  if (window_ != nullptr) RaiseEvent(layout.number, WindowItself, Event::Moved);
  if (window_ != nullptr) RaiseEvent(layout.number, WindowItself, Event::Resized);
  created_ = true;
  if (window_ != nullptr && layout.visible) {
    int show = layout.startState == StartState::Maximised   ? SW_SHOWMAXIMIZED
               : layout.startState == StartState::Minimised ? SW_SHOWMINIMIZED
                                                            : SW_SHOWNORMAL;
    ShowWindow(window_, show);
    SetForegroundWindow(window_);
  }
  return true;
}

Win32Window::Control* Win32Window::Find(ControlNumber number) {
  if (window_ != nullptr)
    for (Control& control : controls_)
      if (control.row->number == number) return &control;
  return nullptr;
}

// A control's identifier is its number; the handle must still be the control's own.
Win32Window::Control* Win32Window::FromHandle(HWND hwnd) {
  // Windows that are not ours can carry the same identifier, so the number alone proves nothing
  // and the handles are compared.
  Control* control = hwnd == nullptr ? nullptr : Find(static_cast<ControlNumber>(GetDlgCtrlID(hwnd)));
  return control != nullptr && control->hwnd == hwnd ? control : nullptr;
}

Win32Window::Control& Win32Window::At(ControlNumber number, ControlKind kind) {
  Control* control = Find(number);
  // The kind is checked as well, so a message meant for one class of control is never sent to
  // another. The dereference below relies on the report not returning.
  if (control == nullptr || control->row->kind != kind) ReportMissingControl();
  return *control;
}

void Win32Window::MoveFocus(bool backward) {
  TabStop stops[kControlCount];
  int count = 0;
  for (const Control& control : controls_) {
    const ControlRow& row = *control.row;
    if ((row.flags & kTabStop) == 0 || !TakesFocus(row.kind)) continue;
    // Hidden and disabled stops are listed too, marked as unusable. Controls of other pages fall
    // out this way, as they are hidden.
    stops[count++] = {row.number, row.tabOrder, IsWindowVisible(control.hwnd) && IsWindowEnabled(control.hwnd)};
  }
  Control* current = FromHandle(GetFocus());
  // Number 0 means none in both directions: passed in when the focus is on no control of ours, and
  // returned when there is nowhere to go, which leaves the focus alone.
  ControlNumber next = NextTabStop(stops, count, current ? current->row->number : 0, backward);
  if (Control* control = next == 0 ? nullptr : Find(next)) SetFocus(control->hwnd);
}

// Must be called before the message is translated and dispatched. Only key presses for this window
// or its descendants are considered, and a true result means the loop must not dispatch the
// message.
bool Win32Window::PreTranslateKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || window_ == nullptr) return false;
  if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
  if (!IsWindowEnabled(message.hwnd)) return false;  // a disabled control's keys pass untouched
  switch (message.wParam) {
    case VK_TAB:
      // GetKeyState sets the high bit while a key is down, which makes the result negative;
      // Shift+Tab therefore goes backward.
      MoveFocus(GetKeyState(VK_SHIFT) < 0);
      return true;
    case VK_ESCAPE:
      if (!layout_->escCloses) return false;
      // Sent, not posted: the window is already destroyed when this returns.
      SendMessageW(window_, WM_CLOSE, 0, 0);
      return true;
    default:
      return false;  // Enter included: no default button, and Enter moves no focus
  }
}

void Win32Window::OnActivate(bool active) {
  if (!active) {
    // When WM_ACTIVATE announces the loss of activation the focus is still on our control, so this
    // is the moment to remember it.
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(window_, focus)) rememberedFocus_ = focus;
    return;
  }
  // The remembered handle may have been destroyed or belong to another window by now. Without a
  // usable one the focus goes to a tab stop through MoveFocus.
  if (rememberedFocus_ != nullptr && IsWindow(rememberedFocus_) && IsChild(window_, rememberedFocus_)) {
    SetFocus(rememberedFocus_);
    return;
  }
  MoveFocus(false);
}

// Runs on WM_DESTROY, when the child windows still exist and window_ is still set, so the handler
// can still read controls.
void Win32Window::OnDestroy() {
  RaiseEvent(layout_->number, WindowItself, Event::AboutToBeDestroyed);
}

void Win32Window::OnDpiChanged(int dpi, const RECT& suggested) {
  dpi_ = dpi;
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  for (const Control& control : controls_) {
    const LayoutRect place = Place(*control.row);
    SetWindowPos(control.hwnd, nullptr, place.left, place.top, place.width, place.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  MakeIcons();
  MakeFonts();  // where one cannot be made, the controls keep the fonts they have
  MakeBanner();  // for the client area the window has now
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Win32Window* self = FromUserData<Win32Window>(hwnd, message, lParam);
  if (self == nullptr || (self->window_ != nullptr && self->window_ != hwnd))
    return DefWindowProcW(hwnd, message, wParam, lParam);
  // Set here, before CreateWindowExW returns, because OnWindowMessage works on window_ and handles
  // the remaining creation messages too.
  if (self->window_ == nullptr && message == WM_NCCREATE) self->window_ = hwnd;
  return self->OnWindowMessage(message, wParam, lParam);
}

LRESULT Win32Window::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = window_;
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) OnActivate(false);
      break;  // activation proper goes on through DefWindowProc, which focuses the window
    case WM_SETFOCUS:
      OnActivate(true);
      return 0;
    case WM_CLOSE:
      RaiseEvent(layout_->number, WindowItself, Event::CloseQuery);
      DestroyWindow(hwnd);
      return 0;
    case WM_QUERYENDSESSION:
      RaiseEvent(layout_->number, WindowItself, Event::CloseQuery);
      return TRUE;
    case kDestroyRequest:
      if (pendingDestruction_) {
        pendingDestruction_ = false;
        DestroyWindow(hwnd);
      }
      return 0;
    case WM_MOVE:
      if (created_) RaiseEvent(layout_->number, WindowItself, Event::Moved);
      break;
    case WM_SIZE:
      if (created_) RaiseEvent(layout_->number, WindowItself, Event::Resized);
      break;
    case WM_DPICHANGED:
      OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case kGetDpiScaledSize: {
      // Asked before a move to a screen of another DPI: the size the rule gives there,
      // which Windows then suggests with WM_DPICHANGED.
      const WindowSize size = OuterSize(static_cast<int>(wParam));
      *reinterpret_cast<SIZE*>(lParam) = {size.width, size.height};
      return TRUE;
    }
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_NCDESTROY:
      window_ = nullptr;
      container_ = nullptr;
      for (Control& control : controls_) control.hwnd = nullptr;
      if (loopEntered_) PostQuitMessage(0);
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK Win32Window::ContainerProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Win32Window* self = FromUserData<Win32Window>(hwnd, message, lParam);
  if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return self->OnContainerMessage(hwnd, message, wParam, lParam);
}

// Controls send their notifications and colour queries to their direct parent, so this serves the
// controls on the pages.
LRESULT Win32Window::OnContainerMessage(HWND container, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      Control* control = FromHandle(reinterpret_cast<HWND>(lParam));
      if (control == nullptr) break;
      ControlKind kind = control->row->kind;
      WORD code = HIWORD(wParam);
      // The meaning of a notification code depends on the control's class, so kind and code are
      // tested together. EN_CHANGE also follows a WriteText to a single-line box, so TextChanged
      // can be raised while another handler is still running.
      if ((kind == ControlKind::Button || kind == ControlKind::CheckBox) && code == BN_CLICKED)
        RaiseEvent(layout_->number, control->row->number, Event::Click);
      else if (kind == ControlKind::EditBox && code == EN_CHANGE)
        RaiseEvent(layout_->number, control->row->number, Event::TextChanged);
      return 0;
    }
    case WM_CTLCOLOREDIT: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, RGB(0, 0, 0));
      SetBkColor(dc, RGB(255, 255, 255));
      return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    // Disabled and read-only edit boxes ask with WM_CTLCOLORSTATIC, so they get the button face
    // colour, not the white of the case above.
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, RGB(0, 0, 0));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
  }
  return DefWindowProcW(container, message, wParam, lParam);
}

LRESULT CALLBACK Win32Window::PictureProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Win32Window* self = FromUserData<Win32Window>(hwnd, message, lParam);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the paint fills everything
    case WM_PAINT: {
      PaintContext paint(hwnd);
      RECT client;
      GetClientRect(hwnd, &client);
      if (self != nullptr) PaintPicture(paint.dc(), client, self->banner_);
      return 0;
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Needs no Win32Window: the text is kept by DefWindowProcW and the font handle in the window's
// extra bytes. The label does not own that font.
LRESULT CALLBACK Win32Window::LabelProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // transparent: nothing but the text is drawn
    case WM_SETFONT:
      SetWindowLongPtrW(hwnd, 0, static_cast<LONG_PTR>(wParam));
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return GetWindowLongPtrW(hwnd, 0);
    case WM_PAINT: {
      PaintContext paint(hwnd);
      // Room for 255 units and the terminating zero; the rest of a longer label is not drawn.
      wchar_t text[256];
      int length = GetWindowTextW(hwnd, text, sizeof text / sizeof text[0]);
      RECT client;
      GetClientRect(hwnd, &client);
      SelectedObject font(paint.dc(), reinterpret_cast<HGDIOBJ>(GetWindowLongPtrW(hwnd, 0)));
      SetBkMode(paint.dc(), TRANSPARENT);
      SetTextColor(paint.dc(), RGB(0, 0, 0));
      DrawTextW(paint.dc(), text, length, &client, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
      return 0;
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Hides the controls of other pages first and then shows those of the new page, so the two never
// overlap on screen.
void Win32Window::ShowPage(ControlNumber container, int page) {
  At(container, ControlKind::PageContainer);
  for (const Control& control : controls_) {
    const ControlRow& row = *control.row;
    // Skips controls outside the pages, those of the wanted page and those already hidden.
    if (row.page == kOnWindow || row.page == page || !IsWindowVisible(control.hwnd)) continue;
    RECT area;
    GetWindowRect(control.hwnd, &area);
    // Converts both corners from screen to container coordinates: with the container's client area
    // at (100, 50), a control at (110, 70) to (210, 90) becomes (10, 20) to (110, 40). That area
    // is erased and repainted once the control is gone.
    MapWindowPoints(nullptr, container_, reinterpret_cast<POINT*>(&area), 2);
    InvalidateRect(container_, &area, TRUE);
    ShowWindow(control.hwnd, SW_HIDE);
  }
  for (const Control& control : controls_) {
    const ControlRow& row = *control.row;
    // A row without kVisible stays hidden even on its own page.
    if (row.page == page && (row.flags & kVisible)) ShowWindow(control.hwnd, SW_SHOWNA);
  }
  // Paint now: the installation changes pages and then blocks the loop.
  RedrawWindow(container_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

Text Win32Window::ReadText(ControlNumber edit) {
  HWND hwnd = At(edit, ControlKind::EditBox).hwnd;
  int length = GetWindowTextLengthW(hwnd);
  if (length <= 0) return nullptr;
  WideBuffer wide(static_cast<std::size_t>(length));
  int read = GetWindowTextW(hwnd, wide.data(), length + 1);
  if (read <= 0) return nullptr;
  return Utf8FromWide(wide.data(), static_cast<std::size_t>(read));
}

// The absent text empties the box, since WideText turns it into an empty string.
void Win32Window::WriteText(ControlNumber edit, const char* text) {
  SetWindowTextW(At(edit, ControlKind::EditBox).hwnd, WideText(text).get());
}

void Win32Window::AppendToText(ControlNumber edit, const char* text) {
  HWND hwnd = At(edit, ControlKind::EditBox).hwnd;
  int length = GetWindowTextLengthW(hwnd);
  // An empty selection at the end turns the replacement below into an insertion: with 10 units
  // present, 10 to 10 is selected and nothing is overwritten. Any selection the user had is lost.
  SendMessageW(hwnd, EM_SETSEL, length, length);
  SendMessageW(hwnd, EM_SCROLLCARET, 0, 0);
  SendMessageW(hwnd, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(WideText(text).get()));  // 0: cannot be undone
  // Paint now: the installation pauses next, and the loop would paint only afterwards.
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

// Uses Find and not At because a control of any kind may be disabled.
void Win32Window::WriteDisabled(ControlNumber number, bool disabled) {
  Control* control = Find(number);
  if (control == nullptr) ReportMissingControl();
  if (control->hwnd != nullptr) EnableWindow(control->hwnd, !disabled);
}

bool Win32Window::ReadTicked(ControlNumber checkBox) {
  return SendMessageW(At(checkBox, ControlKind::CheckBox).hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The bar is painted at once, because a handler that goes on working keeps the loop from painting
// it.
void Win32Window::WritePosition(ControlNumber bar, int position) {
  HWND hwnd = At(bar, ControlKind::ProgressBar).hwnd;
  SendMessageW(hwnd, PBM_SETPOS, position, 0);  // the bar keeps it within its range
  UpdateWindow(hwnd);
}

void Win32Window::WriteBarFailed(ControlNumber bar) {
  HWND hwnd = At(bar, ControlKind::ProgressBar).hwnd;
  SendMessageW(hwnd, PBM_SETSTATE, PBST_ERROR, 0);
  UpdateWindow(hwnd);
}

void Win32Window::QueueDestroy() {
  if (window_ == nullptr) ReportFatalError("内部错误：要关闭的窗口不存在。");
  // Set before posting, since the message does nothing while the flag is false.
  pendingDestruction_ = true;
  // Posted: the loop takes it once the handler has returned, and ahead of any input or
  // paint still waiting, since GetMessage takes posted messages before those.
  PostMessageW(window_, kDestroyRequest, 0, 0);
}

// Blocks the whole thread: no input or paint is handled meanwhile, which is why the operations
// above paint at once.
void Win32Window::Pause(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }
