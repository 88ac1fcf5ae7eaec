#pragma once
// The data folder and its files on Linux.

#include "core/data/lock_wait.h"
#include "core/os_ports.h"

#include <chrono>

namespace ostavel {

class PosixFileSystem final : public FileSystem {
public:
    explicit PosixFileSystem(std::chrono::milliseconds lock_patience = kLockPatience) : lock_patience_(lock_patience) {}

    // $APPDATA/ostavel when APPDATA is set (as on Windows; tests and scripts use it), else the XDG
    // configuration folder's. Never a temporary folder: it is emptied at reboot. Opening it
    // removes the temporary files that writers killed mid-write left there.
    std::filesystem::path data_folder() override;
    // Through a link: the file it ends at is replaced, and the link stays.
    Status replace_file(const std::filesystem::path& target, std::string_view bytes) override;
    Result<bool> copy_to_new_file(const std::filesystem::path& from, const std::filesystem::path& to) override;
    Status check_reachable(const std::filesystem::path& path) override;
    // An exclusive flock on "{target}.lock", which stays beside the target, waited for no longer
    // than the lock patience.
    Result<std::unique_ptr<FileLock>> lock_for_change(const std::filesystem::path& target) override;

private:
    std::chrono::milliseconds lock_patience_;
};

}  // namespace ostavel
