#pragma once
// A string the shell allocated with the COM task allocator (SHGetKnownFolderPath), freed with
// CoTaskMemFree when it goes out of scope.

#include <objbase.h>

namespace ostavel {

class CoTaskText {
public:
    CoTaskText() = default;
    ~CoTaskText() { CoTaskMemFree(text_); }
    CoTaskText(const CoTaskText&) = delete;
    CoTaskText& operator=(const CoTaskText&) = delete;

    const wchar_t* get() const { return text_; }
    PWSTR* out() { return &text_; }

private:
    PWSTR text_ = nullptr;
};

}  // namespace ostavel
