#pragma once
// The data folder and its files on Windows. Every failure carries the Win32 code.

#include "core/data/lock_wait.h"
#include "core/os_ports.h"

#include <chrono>

namespace ostavel {

class Win32FileSystem final : public FileSystem {
public:
    explicit Win32FileSystem(std::chrono::milliseconds lock_patience = kLockPatience) : lock_patience_(lock_patience) {}

    // %APPDATA%\ostavel; without APPDATA, the user's roaming application-data folder as the shell
    // knows it. Never a temporary folder: it is emptied by the system's clean-ups.
    std::filesystem::path data_folder() override;
    // A temporary file of its own beside the target, written, flushed to the disk, then moved over
    // the target with replace and write-through; a move refused while another program holds the
    // target is tried again for about a second. The folder is created first when missing.
    Status replace_file(const std::filesystem::path& target, std::string_view bytes) override;
    // A failed copy removes what it began, never a file that was there before.
    Result<bool> copy_to_new_file(const std::filesystem::path& from, const std::filesystem::path& to) override;
    Status check_reachable(const std::filesystem::path& path) override;
    // An exclusive LockFileEx on "{target}.lock", which stays beside the target, waited for no
    // longer than the lock patience.
    Result<std::unique_ptr<FileLock>> lock_for_change(const std::filesystem::path& target) override;

private:
    std::chrono::milliseconds lock_patience_;
};

// Creates `folder` and its missing parents; the Win32 error of the first step that failed.
Status create_folders(const std::wstring& folder);

}  // namespace ostavel
