// Stand-in for the browser executable, so the installer has something small
// and harmless to install, launch and uninstall while it is being tested.
#include <windows.h>

static const char kMessage[] = "This program stands in for the browser.";

static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint also clears the update region; without it Windows would keep sending
        // WM_PAINT.
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        SetBkMode(dc, TRANSPARENT);
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        // DT_VCENTER takes effect only together with DT_SINGLELINE, and -1 has the length taken
        // from the terminating null.
        DrawTextA(dc, kMessage, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SIZE:
        InvalidateRect(hwnd, NULL, TRUE);  // keep the text centred
        return 0;
    case WM_DESTROY:
        // Closing the window reaches DefWindowProcA, which destroys it; this then posts the
        // WM_QUIT that ends the loop in WinMain.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int show)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hIcon = LoadIcon(NULL, IDI_APPLICATION);
    // A system colour index plus one is accepted as a brush; the offset keeps index 0 apart from a
    // null brush.
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = "StandinMainWindow";
    if (!RegisterClassA(&wc))
        return 1;

    HWND hwnd = CreateWindowA(wc.lpszClassName, "quavel.exe", WS_OVERLAPPEDWINDOW,
                              CW_USEDEFAULT, CW_USEDEFAULT, 420, 200,
                              NULL, NULL, inst, NULL);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);

    MSG msg;
    // GetMessageA gives 0 on WM_QUIT but -1 on an error, so a plain nonzero test would keep
    // looping on failure.
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return (int)msg.wParam;
}
