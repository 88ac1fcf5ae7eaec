#include "platform/win32/win32_file_system.h"

#include "core/data/lock_wait.h"
#include "platform/win32/co_task_text.h"
#include "platform/win32/os_error.h"
#include "platform/win32/unique_handle.h"

#include <shlobj.h>
#include <windows.h>

#include <cstdlib>
#include <cwchar>

namespace ostavel {
namespace {

class LockedFile final : public FileLock {
public:
    explicit LockedFile(UniqueHandle file) : file_(std::move(file)) {}
    ~LockedFile() override {
        OVERLAPPED whole{};
        UnlockFileEx(file_.get(), 0, MAXDWORD, MAXDWORD, &whole);
    }

private:
    UniqueHandle file_;
};

std::wstring roaming_folder() {
    const wchar_t* appdata = _wgetenv(L"APPDATA");
    if (appdata != nullptr && appdata[0] != L'\0') return appdata;
    CoTaskText known;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, known.out()))) return known.get();
    return {};
}

bool is_folder(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A name beside the target that no other writer uses: "{target}.{counter}-{tick}.tmp".
std::wstring temporary_beside(const std::wstring& target) {
    static volatile LONG counter = 0;
    wchar_t suffix[64];
    std::swprintf(suffix, 64, L".%lu-%ld-%llx.tmp", GetCurrentProcessId(), InterlockedIncrement(&counter),
                  static_cast<unsigned long long>(GetTickCount64()));
    return target + suffix;
}

// Virus scanners, the search indexer and sync clients open a file just written for a moment, and
// a rename over it fails while they hold it: tried again for about a second, the temporary file
// whole meanwhile. ERROR_SUCCESS, or the last try's error.
DWORD move_over(const std::wstring& temporary, const std::wstring& target) {
    constexpr int kTries = 10;
    for (int tried = 1;; ++tried) {
        if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return ERROR_SUCCESS;
        }
        DWORD error = GetLastError();
        if (tried == kTries || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)) return error;
        Sleep(100);
    }
}

bool write_all(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

Status create_folders(const std::wstring& folder) {
    if (folder.empty() || is_folder(folder)) return {};
    auto separator = folder.find_last_of(L"\\/");
    if (separator != std::wstring::npos && separator > 0) {
        std::wstring parent = folder.substr(0, separator);
        // "C:" and "\\server\share" are not folders to create.
        if (!(parent.size() == 2 && parent[1] == L':') && !parent.ends_with(L"\\")) {
            if (Status made = create_folders(parent); !made.ok()) return made;
        }
    }
    if (CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) {
        if (is_folder(folder)) return {};
        return Error{os_error_text(ERROR_ALREADY_EXISTS)};
    }
    return Error{last_error_text()};
}

std::filesystem::path Win32FileSystem::data_folder() {
    std::wstring root = roaming_folder();
    std::filesystem::path folder = std::filesystem::path(root) / L"ostavel";
    (void)create_folders(folder.native());
    return folder;
}

Status Win32FileSystem::replace_file(const std::filesystem::path& target, std::string_view bytes) {
    if (Status made = create_folders(target.parent_path().native()); !made.ok()) return made;
    std::wstring temporary = temporary_beside(target.native());
    UniqueHandle file(
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return Error{last_error_text()};
    bool written = write_all(file.get(), bytes) && FlushFileBuffers(file.get());
    DWORD error = GetLastError();
    file.reset();
    if (written) {
        error = move_over(temporary, target.native());
        if (error == ERROR_SUCCESS) return {};
    }
    // The name is ours alone: nobody would ever reuse or clean up what is left.
    DeleteFileW(temporary.c_str());
    return Error{os_error_text(error)};
}

Result<bool> Win32FileSystem::copy_to_new_file(const std::filesystem::path& from, const std::filesystem::path& to) {
    // CopyFileW checks the source before the destination: a missing source fails with "not found"
    // also when `to` exists, and that file is not ours to delete.
    bool existed = GetFileAttributesW(to.c_str()) != INVALID_FILE_ATTRIBUTES;
    if (CopyFileW(from.c_str(), to.c_str(), TRUE)) return true;
    DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return false;
    // A half-written copy (a full disk) is no copy: leave nothing behind for the next try.
    if (!existed) DeleteFileW(to.c_str());
    return Error{os_error_text(error)};
}

Status Win32FileSystem::check_reachable(const std::filesystem::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return {};
    return Error{last_error_text()};
}

Result<std::unique_ptr<FileLock>> Win32FileSystem::lock_for_change(const std::filesystem::path& target) {
    (void)create_folders(target.parent_path().native());
    std::filesystem::path path = lock_file_for(target);
    UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return Error{lock_failure(path, last_error_text())};
    // Never a waiting LockFileEx: a holder that never lets go would hold us for good.
    Status taken = wait_for_lock(
        [handle = file.get()]() -> Result<bool> {
            OVERLAPPED whole{};
            if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                           &whole)) {
                return true;
            }
            if (GetLastError() == ERROR_LOCK_VIOLATION) return false;
            return Error{last_error_text()};
        },
        target, lock_patience_);
    if (!taken.ok()) return Error{taken.error()};
    return std::unique_ptr<FileLock>(std::make_unique<LockedFile>(std::move(file)));
}

}  // namespace ostavel
