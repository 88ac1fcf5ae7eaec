/*
 * Holds at most one system-wide hot key for a window and runs a callback at each press. Windows
 * ties a hot key to the thread that registers it, so hold() sends the request to the window, whose
 * procedure runs hold_here() on the owning thread. Presses reach the same procedure through that
 * thread's message loop.
 */
#include "platform/win32/hot_key.h"

#include "platform/win32/os_error.h"

#include <array>
#include <string_view>

namespace ostavel {
namespace {

constexpr wchar_t kClassName[] = L"Ostavel.HotKey";
// Asks the window's thread to hold a combination: wparam the combination, lparam the Status.
constexpr UINT kHoldMessage = WM_APP + 1;

struct NamedKey {
    std::string_view name;
    UINT key;
};

constexpr std::array<NamedKey, 17> kNamedKeys{{
    {"Space", VK_SPACE},    {"Enter", VK_RETURN},  {"Tab", VK_TAB},   {"Escape", VK_ESCAPE}, {"Backspace", VK_BACK},
    {"Insert", VK_INSERT},  {"Delete", VK_DELETE}, {"Home", VK_HOME}, {"End", VK_END},       {"PageUp", VK_PRIOR},
    {"PageDown", VK_NEXT},  {"Up", VK_UP},         {"Down", VK_DOWN}, {"Left", VK_LEFT},     {"Right", VK_RIGHT},
    {"Pause", VK_PAUSE},    {"Print", VK_SNAPSHOT},
}};

// Letters and digits are their own virtual-key codes.
UINT virtual_key(const std::string& key) {
    if (key.size() == 1) return static_cast<UINT>(key[0]);
    // A lone "F" has already returned above, and no name in the table starts with F. "F5" gives
    // VK_F1 + 4, which is VK_F5.
    if (key[0] == 'F') return VK_F1 + static_cast<UINT>(std::stoi(key.substr(1)) - 1);
    for (const auto& named : kNamedKeys) {
        if (key == named.name) return named.key;
    }
    return 0;
}

UINT hot_key_modifiers(unsigned modifiers) {
    // A key held down repeats; one reveal per press.
    UINT mask = MOD_NOREPEAT;
    if ((modifiers & kCtrlKey) != 0) mask |= MOD_CONTROL;
    if ((modifiers & kAltKey) != 0) mask |= MOD_ALT;
    if ((modifiers & kShiftKey) != 0) mask |= MOD_SHIFT;
    if ((modifiers & kSuperKey) != 0) mask |= MOD_WIN;
    return mask;
}

}  // namespace

Win32HotKey::Win32HotKey(std::function<void()> on_press)
    : on_press_(std::move(on_press)), window_(kClassName, procedure, this) {}

Win32HotKey::~Win32HotKey() {
    // Runs while window_ still exists, as members are destroyed after this body. Only the
    // registering thread can release the hot key, so destruction belongs on that thread.
    if (held_) UnregisterHotKey(window_.handle(), held_->id);
}

Status Win32HotKey::hold(const std::optional<KeyCombination>& combination) {
    if (window_.handle() == nullptr) return Error{"cannot hold the shortcut: its window could not be made"};
    Status result;
    // SendMessageW returns only after the procedure has run, so the pointers to the caller's
    // combination and to the local result stay valid throughout. On the window's own thread it
    // calls the procedure directly.
    SendMessageW(window_.handle(), kHoldMessage, reinterpret_cast<WPARAM>(&combination), reinterpret_cast<LPARAM>(&result));
    return result;
}

Status Win32HotKey::hold_here(const std::optional<KeyCombination>& combination) {
    if (!combination) {
        if (held_) UnregisterHotKey(window_.handle(), held_->id);
        held_.reset();
        return {};
    }
    UINT modifiers = hot_key_modifiers(combination->modifiers);
    UINT key = virtual_key(combination->key);
    // Registering the same keys again would collide with our own registration, so an unchanged
    // combination succeeds early.
    if (held_ && held_->modifiers == modifiers && held_->key == key) return {};
    // The new one under the other id, so that the old one stays held until the new one is.
    int id = held_ && held_->id == 1 ? 2 : 1;
    // On failure held_ is left untouched, and the previous shortcut keeps working.
    if (!RegisterHotKey(window_.handle(), id, modifiers, key)) {
        DWORD code = GetLastError();
        if (code == ERROR_HOTKEY_ALREADY_REGISTERED) return Error{"the shortcut is already taken by another program"};
        return Error{"cannot hold the shortcut: " + os_error_text(code)};
    }
    // The ids alternate: with 1 held, the new key is registered as 2, then 1 is released and is
    // free for the next change.
    if (held_) UnregisterHotKey(window_.handle(), held_->id);
    held_ = Registered{id, modifiers, key};
    return {};
}

LRESULT CALLBACK Win32HotKey::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = MessageWindow::user_of<Win32HotKey>(window);
    if (self != nullptr && message == kHoldMessage) {
        *reinterpret_cast<Status*>(lparam) =
            self->hold_here(*reinterpret_cast<const std::optional<KeyCombination>*>(wparam));
        return 0;
    }
    if (self != nullptr && message == WM_HOTKEY) {
        self->on_press_();
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace ostavel
