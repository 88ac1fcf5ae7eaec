#include "shell/win32/tray_icon.h"

#include "core/diagnostics.h"
#include "platform/win32/os_error.h"
#include "platform/win32/wide_text.h"

#include <shellapi.h>

#include <algorithm>
#include <string>

namespace ostavel {
namespace {

constexpr wchar_t kClassName[] = L"Ostavel.Tray";
constexpr UINT kIconMessage = WM_APP + 1;
constexpr UINT kIconId = 1;
constexpr UINT kFirstItem = 1;  // menu command ids: kFirstItem + index in the setup's menu
constexpr UINT_PTR kAddAgainTimer = 1;
constexpr UINT kAddAgainMs = 2000;
constexpr int kIconResource = 1;  // ostavel.rc

const UINT taskbar_created = RegisterWindowMessageW(L"TaskbarCreated");

std::string os_error(const char* what) { return std::string(what) + ": " + last_error_text(); }

}  // namespace

Win32TrayIcon::Win32TrayIcon(TrayIconSetup setup) : setup_(std::move(setup)) {}

Result<std::unique_ptr<Win32TrayIcon>> Win32TrayIcon::create(TrayIconSetup setup) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = window_proc;
    type.hInstance = instance;
    type.lpszClassName = kClassName;
    if (!RegisterClassExW(&type) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        return Error{os_error("cannot register the tray's window class")};
    }
    std::unique_ptr<Win32TrayIcon> tray(new Win32TrayIcon(std::move(setup)));

    tray->menu_ = CreatePopupMenu();
    if (tray->menu_ == nullptr) return Error{os_error("cannot create the tray menu")};
    for (std::size_t i = 0; i < tray->setup_.menu.size(); ++i) {
        const auto& item = tray->setup_.menu[i];
        bool made = item.id.empty() ? AppendMenuW(tray->menu_, MF_SEPARATOR, 0, nullptr)
                                    : AppendMenuW(tray->menu_, MF_STRING, kFirstItem + i, widen(item.text).c_str());
        if (!made) return Error{os_error("cannot create the tray menu")};
    }
    // The program's icon set at the notification area's size, drawn for it rather than scaled;
    // the setup's image when the executable carries no icon.
    tray->icon_ =
        static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    if (tray->icon_ == nullptr && !tray->setup_.png.empty()) {
        // Windows reads a PNG as an icon image directly.
        auto* bytes = reinterpret_cast<PBYTE>(const_cast<char*>(tray->setup_.png.data()));
        tray->icon_ = CreateIconFromResourceEx(bytes, static_cast<DWORD>(tray->setup_.png.size()), TRUE, 0x00030000, 32,
                                               32, LR_DEFAULTCOLOR);
    }

    // A top-level window, never shown: message-only windows miss Explorer's broadcast.
    tray->window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance,
                                    tray.get());
    if (tray->window_ == nullptr) return Error{os_error("cannot create the tray's window")};
    // At login Explorer's notification area may not be ready yet: the icon comes when it is.
    if (!tray->add()) {
        report("the notification area did not take the tray icon; trying again");
        SetTimer(tray->window_, kAddAgainTimer, kAddAgainMs, nullptr);
    }
    return tray;
}

Win32TrayIcon::~Win32TrayIcon() {
    if (window_ != nullptr) {
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof data;
        data.hWnd = window_;
        data.uID = kIconId;
        Shell_NotifyIconW(NIM_DELETE, &data);
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    if (menu_ != nullptr) DestroyMenu(menu_);
    if (icon_ != nullptr) DestroyIcon(icon_);
}

bool Win32TrayIcon::add() {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window_;
    data.uID = kIconId;
    data.uFlags = NIF_MESSAGE | NIF_TIP | (icon_ != nullptr ? NIF_ICON : 0);
    data.uCallbackMessage = kIconMessage;
    data.hIcon = icon_;
    std::wstring tip = widen(setup_.tooltip);
    tip.resize(std::min(tip.size(), std::size(data.szTip) - 1));
    std::copy(tip.begin(), tip.end(), data.szTip);
    // An add that timed out may still have reached Explorer; the icon then only needs updating.
    return Shell_NotifyIconW(NIM_ADD, &data) != FALSE || Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

void Win32TrayIcon::add_again() {
    if (add()) {
        KillTimer(window_, kAddAgainTimer);
    } else {
        SetTimer(window_, kAddAgainTimer, kAddAgainMs, nullptr);
    }
}

void Win32TrayIcon::open_menu() {
    POINT at{};
    GetCursorPos(&at);
    // Without the foreground the menu would not close when the user clicks elsewhere.
    SetForegroundWindow(window_);
    UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu_, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, 0, window_, nullptr));
    PostMessageW(window_, WM_NULL, 0, 0);
    if (chosen >= kFirstItem && chosen - kFirstItem < setup_.menu.size()) {
        setup_.on_menu_item(setup_.menu[chosen - kFirstItem].id);
    }
}

LRESULT CALLBACK Win32TrayIcon::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* created = static_cast<Win32TrayIcon*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* self = reinterpret_cast<Win32TrayIcon*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr && message == kIconMessage) {
        // The classic form: the mouse message is the low word; releases act, presses do not.
        switch (LOWORD(lparam)) {
            case WM_LBUTTONUP:
                self->setup_.on_left_click();
                break;
            case WM_RBUTTONUP:
                self->open_menu();
                break;
            default:
                break;
        }
        return 0;
    }
    if (self != nullptr && message == taskbar_created && taskbar_created != 0) {
        self->add_again();  // Explorer (re)started and forgot every icon
        return 0;
    }
    if (self != nullptr && message == WM_TIMER && wparam == kAddAgainTimer) {
        self->add_again();
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace ostavel
