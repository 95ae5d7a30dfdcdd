// The main program shipped when no real one is supplied: one window titled "quavel.exe"
// and nothing else, small enough to embed, harmless to install, and a running copy for
// the tests to start and the installer to end.
#include <windows.h>

#include "ui/handles_win32.h"

namespace {
// A Unicode window: its title holds any characters, whatever the system's code page.
const wchar_t kWindowClass[] = L"StandinMainWindow";
const wchar_t kMessage[] = L"This program stands in for the browser.";

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PaintContext paint(window);
      RECT client;
      GetClientRect(window, &client);
      SetBkMode(paint.dc(), TRANSPARENT);
      SelectedObject font(paint.dc(), GetStockObject(DEFAULT_GUI_FONT));
      DrawTextW(paint.dc(), kMessage, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      return 0;
    }
    case WM_SIZE:
      InvalidateRect(window, nullptr, TRUE);  // the text stays centred
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = kWindowClass;
  if (RegisterClassW(&windowClass) == 0) return 1;

  HWND window = CreateWindowExW(0, kWindowClass, L"quavel.exe", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 420,
                                200, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  ShowWindow(window, show);
  UpdateWindow(window);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
