#pragma once
// COM for the current thread, single-threaded apartment, for as long as the object lives. When
// the thread is already in another apartment mode COM is still usable and nothing is undone.

#include <objbase.h>

namespace ostavel {

class ComApartment {
public:
    // `options`: more COINIT flags, such as COINIT_DISABLE_OLE1DDE, which the shell's calls ask for.
    explicit ComApartment(DWORD options = 0)
        : entered_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | options))) {}
    ~ComApartment() {
        if (entered_) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool entered_;
};

}  // namespace ostavel
