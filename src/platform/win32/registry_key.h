#pragma once
// An open registry key, closed when it goes out of scope.

#include <windows.h>

#include <utility>

namespace ostavel {

class RegistryKey {
public:
    RegistryKey() = default;
    ~RegistryKey() {
        if (key_ != nullptr) RegCloseKey(key_);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    HKEY get() const { return key_; }
    // For the Reg*KeyExW calls that open it.
    HKEY* out() { return &key_; }

private:
    HKEY key_ = nullptr;
};

}  // namespace ostavel
