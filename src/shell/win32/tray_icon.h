#pragma once
// The icon in the taskbar's notification area (Shell_NotifyIconW): a left click and the menu's
// items go to the program's tray handlers. Added again when Explorer restarts, and until Explorer
// takes it at all.

#include "app/tray_setup.h"
#include "text/result.h"

#include <windows.h>

#include <memory>

namespace ostavel {

class Win32TrayIcon {
public:
    static Result<std::unique_ptr<Win32TrayIcon>> create(TrayIconSetup setup);
    ~Win32TrayIcon();
    Win32TrayIcon(const Win32TrayIcon&) = delete;
    Win32TrayIcon& operator=(const Win32TrayIcon&) = delete;

private:
    explicit Win32TrayIcon(TrayIconSetup setup);
    static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    bool add();
    // Adds the icon, and until that works tries again on a timer.
    void add_again();
    void open_menu();

    TrayIconSetup setup_;
    HWND window_ = nullptr;  // hidden; receives the icon's mouse events and Explorer's restart
    HICON icon_ = nullptr;
    HMENU menu_ = nullptr;
};

}  // namespace ostavel
