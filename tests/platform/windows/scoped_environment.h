#pragma once
// An environment variable set for one test (in the C runtime's copy and the process's, which
// children inherit) and put back afterwards.

#include <cstdlib>
#include <optional>
#include <string>

namespace ostavel::testing {

class ScopedEnvironment {
public:
    ScopedEnvironment(const wchar_t* name, const std::wstring& value) : name_(name) {
        if (const wchar_t* old = _wgetenv(name)) old_ = old;
        _wputenv_s(name, value.c_str());
    }
    ~ScopedEnvironment() { _wputenv_s(name_, old_ ? old_->c_str() : L""); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const wchar_t* name_;
    std::optional<std::wstring> old_;
};

}  // namespace ostavel::testing
