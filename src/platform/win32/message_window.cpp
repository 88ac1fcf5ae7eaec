#include "platform/win32/message_window.h"

namespace ostavel {

MessageWindow::MessageWindow(const wchar_t* class_name, WNDPROC procedure, void* user) {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = procedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.lpszClassName = class_name;
    // A second window of the class finds it registered already; CreateWindowExW says if not.
    RegisterClassExW(&type);
    window_ = CreateWindowExW(0, class_name, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, type.hInstance, nullptr);
    if (window_ != nullptr) SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(user));
}

MessageWindow::~MessageWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
}

}  // namespace ostavel
