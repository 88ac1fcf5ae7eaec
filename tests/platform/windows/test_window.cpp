// A visible top-level window with a title, for the window tests; it closes itself after a minute
// at the latest so that a failed test leaves nothing running. "--hang": once shown, the program
// stops answering messages, as a hung program does. "--cloak": the window cloaks itself, as the
// shell does to windows on another virtual desktop.

#include <windows.h>

#include <dwmapi.h>

#include <cwchar>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR words, int) {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = [](HWND window, UINT message, WPARAM w, LPARAM l) -> LRESULT {
        if (message == WM_DESTROY) PostQuitMessage(0);
        return DefWindowProcW(window, message, w, l);
    };
    window_class.hInstance = instance;
    window_class.lpszClassName = L"OstavelTestWindow";
    RegisterClassW(&window_class);
    HWND window = CreateWindowExW(0, L"OstavelTestWindow", L"Ostavel test window", WS_OVERLAPPEDWINDOW, 100, 100, 300,
                                  200, nullptr, nullptr, instance, nullptr);
    if (std::wcsstr(words, L"--cloak") != nullptr) {
        BOOL cloak = TRUE;
        DwmSetWindowAttribute(window, DWMWA_CLOAK, &cloak, sizeof cloak);
    }
    ShowWindow(window, SW_SHOWNORMAL);
    SetTimer(window, 1, 60000, [](HWND w, UINT, UINT_PTR, DWORD) { DestroyWindow(w); });
    MSG message;
    if (std::wcsstr(words, L"--hang") != nullptr) {
        // Idle once, so that the starter's WaitForInputIdle returns, then no more answers.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(60000);
        return 0;
    }
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
