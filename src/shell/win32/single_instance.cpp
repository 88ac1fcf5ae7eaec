#include "shell/win32/single_instance.h"

#include "platform/win32/wide_text.h"

#include <windows.h>

#include <chrono>
#include <thread>

namespace ostavel {
namespace {

// What WM_COPYDATA carries: a later copy has started ("OSTV").
constexpr ULONG_PTR kSecondStart = 0x4F535456;
constexpr UINT kRunHandler = WM_APP + 1;
constexpr auto kPatience = std::chrono::seconds(2);

std::function<void()>* handler = nullptr;

LRESULT CALLBACK instance_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
        if (data == nullptr || data->dwData != kSecondStart) return FALSE;
        // Answer the later copy at once; the dock is revealed after the answer.
        PostMessageW(window, kRunHandler, 0, 0);
        return TRUE;
    }
    if (message == kRunHandler) {
        if (handler != nullptr) (*handler)();
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

bool hand_over(const std::wstring& class_name) {
    auto give_up = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        // The first copy holds the mutex a moment before its window exists.
        if (HWND running = FindWindowExW(HWND_MESSAGE, nullptr, class_name.c_str(), nullptr)) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(give_up - std::chrono::steady_clock::now());
            COPYDATASTRUCT data{kSecondStart, 0, nullptr};
            DWORD_PTR answer = FALSE;
            if (SendMessageTimeoutW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                                    static_cast<UINT>(std::max<long long>(left.count(), 1)), &answer) != 0 &&
                answer == TRUE) {
                return true;
            }
        }
        if (std::chrono::steady_clock::now() >= give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace

InstanceRole claim_single_instance(std::string_view identifier, std::function<void()> on_second_instance) {
    std::wstring name = widen(identifier);
    std::wstring class_name = L"Ostavel.Instance." + name;
    // Held until the process ends; Windows releases it then.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, (L"Local\\" + name).c_str());
    if (mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return hand_over(class_name) ? InstanceRole::handed_over : InstanceRole::unguarded;
    }

    handler = new std::function<void()>(std::move(on_second_instance));
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = instance_proc;
    type.hInstance = GetModuleHandleW(nullptr);
    type.lpszClassName = class_name.c_str();
    RegisterClassExW(&type);
    CreateWindowExW(0, type.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, type.hInstance, nullptr);
    return InstanceRole::first;
}

}  // namespace ostavel
