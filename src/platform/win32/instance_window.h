#pragma once
// The running dock's instance channel on Windows. The dock holds a named mutex and a hidden
// message window, both named after the application identifier; another program of ours finds
// the window and sends it one request with WM_COPYDATA, naming its own message window in
// wParam, and the dock's reply comes back to that window the same way.

#include "text/result.h"

#include <windows.h>

#include <chrono>
#include <string>
#include <string_view>

namespace ostavel {

// What a WM_COPYDATA of the channel carries ("OSTQ", "OSTR").
inline constexpr ULONG_PTR kInstanceRequestData = 0x4F535451;
inline constexpr ULONG_PTR kInstanceReplyData = 0x4F535452;

std::wstring instance_mutex_name(std::string_view identifier);
std::wstring instance_window_class(std::string_view identifier);

// Whether a dock holds the mutex in this session.
bool instance_mutex_held(std::string_view identifier);

// Hands `request` to the dock's window and waits for its reply. Fails when no window took the
// request within `patience`, or when the reply did not come within `reply_patience` after it.
Result<std::string> exchange_with_instance(std::string_view identifier, std::string_view request,
                                           std::chrono::milliseconds patience,
                                           std::chrono::milliseconds reply_patience);

// Sends `text` to `to` as one message of the channel, from `from`, waiting at most `patience`;
// true when the receiver took it.
bool send_instance_text(HWND to, HWND from, ULONG_PTR kind, std::string_view text, std::chrono::milliseconds patience);

}  // namespace ostavel
