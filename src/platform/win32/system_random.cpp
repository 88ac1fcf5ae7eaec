/*
 * Fills a buffer with random bytes from ProcessPrng, falling back to BCryptGenRandom when that
 * function is absent or reports failure.
 */
#include "platform/win32/system_random.h"

#include "platform/win32/os_error.h"

#include <windows.h>

#include <bcrypt.h>
#include <winternl.h>

namespace ostavel {
namespace {

using ProcessPrngFunction = BOOL(WINAPI*)(PBYTE, SIZE_T);

// Looked up once: older systems (and Wine) lack it.
ProcessPrngFunction process_prng() {
    // A failed lookup is remembered too and not retried. The library is never freed, which keeps
    // the stored pointer valid.
    static ProcessPrngFunction function = [] {
        HMODULE library = LoadLibraryW(L"bcryptprimitives.dll");
        if (library == nullptr) return ProcessPrngFunction{};
        return reinterpret_cast<ProcessPrngFunction>(reinterpret_cast<void*>(GetProcAddress(library, "ProcessPrng")));
    }();
    return function;
}

}  // namespace

Status SystemRandom::fill(std::span<std::uint8_t> out) {
    if (auto prng = process_prng(); prng != nullptr && prng(out.data(), out.size())) return {};
    // A null algorithm handle is accepted only together with this flag.
    NTSTATUS status =
        BCryptGenRandom(nullptr, out.data(), static_cast<ULONG>(out.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    if (BCRYPT_SUCCESS(status)) return {};
    // The failure is an NTSTATUS, while os_error_text expects a Win32 code.
    return Error{os_error_text(RtlNtStatusToDosError(status))};
}

}  // namespace ostavel
