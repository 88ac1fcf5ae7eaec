// The build without a web view: the dock window shows a plain strip, and a stand-in for the
// page answers the tray's "Settings" as the page does, by asking for the panel's thickness
// through the bridge. Everything but the page itself runs and can be tested this way, also
// where WebView2 cannot run.

#include "core/dock/dock_events.h"
#include "platform/win32/os_error.h"
#include "shell/win32/ui_thread.h"
#include "shell/win32/web_view.h"

#include <atomic>
#include <string>

namespace ostavel {
namespace {

constexpr wchar_t kClassName[] = L"Ostavel.NoWebView";

class NoWebView final : public WebView {
public:
    NoWebView(HWND strip, PageBridge& bridge) : strip_(strip), bridge_(bridge) {}
    ~NoWebView() override { DestroyWindow(strip_); }

    void fit(const RECT& client) override {
        MoveWindow(strip_, client.left, client.top, client.right - client.left, client.bottom - client.top, TRUE);
    }

    void take_focus() override { SetFocus(strip_); }

    void run_script(std::string script) override {
        if (script != event_script(kTrayToggleEvent, kSettingsPayload)) return;
        std::string call =
            R"({"id":)" + std::to_string(++next_id_) + R"(,"cmd":"dock_set_panel","args":{"open":true}})";
        run_on_ui_thread([this, call] { bridge_.receive(kUiStartPage, call); });
    }

private:
    HWND strip_;
    PageBridge& bridge_;
    std::atomic<std::uint64_t> next_id_ = 0;
};

}  // namespace

DWORD web_view_window_ex_style() { return 0; }

Result<std::unique_ptr<WebView>> create_web_view(HWND window, PageBridge& bridge, PageBridge::Picker picker) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = DefWindowProcW;
    type.hInstance = instance;
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = CreateSolidBrush(RGB(0x1f, 0x6f, 0x6b));  // the icon's teal
    type.lpszClassName = kClassName;
    RegisterClassExW(&type);
    HWND strip =
        CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window, nullptr, instance, nullptr);
    if (strip == nullptr)
        return Error{"cannot create the dock's strip: " + last_error_text()};
    auto view = std::make_unique<NoWebView>(strip, bridge);
    bridge.attach(*view, std::move(picker));
    return std::unique_ptr<WebView>(std::move(view));
}

}  // namespace ostavel
