/*
 * Implements the file and random ports on the standard library, in a folder the test picks. A file
 * is replaced by writing a neighbour and renaming it over the target, and one mutex keeps changes
 * apart. Setting a failure text makes its operation fail before it touches anything.
 */
#pragma once
// Real files for the rules' tests, without a platform library: the standard library's file
// functions, a lock that holds within the test process, and random bytes from std::random_device.

#include "core/data/data_file.h"
#include "core/os_ports.h"

#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <string>

namespace ostavel::testing {

class PlainFileSystem : public FileSystem {
public:
    std::filesystem::path data_folder() override { return folder; }
    Status replace_file(const std::filesystem::path& target, std::string_view bytes) override {
        if (replace_failure) return Error{*replace_failure};
        // The new bytes go to a file beside the target, so a failed write leaves the old contents
        // in place.
        auto temporary = target;
        temporary += ".tmp";
        {
            // The inner scope closes the stream, and so flushes it, before the rename below.
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!out) return Error{"cannot write " + temporary.string()};
        }
        std::error_code error;
        std::filesystem::rename(temporary, target, error);
        if (error) return Error{error.message()};
        ++replaced;
        return {};
    }
    Result<bool> copy_to_new_file(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (copy_failure) return Error{*copy_failure};
        std::error_code error;
        if (std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, error)) return true;
        // An existing target is the answer false, not an error; copy_options::none leaves that
        // file untouched.
        if (error == std::errc::file_exists) return false;
        return Error{error.message()};
    }
    Status check_reachable(const std::filesystem::path& path) override {
        std::error_code error;
        (void)std::filesystem::status(path, error);
        if (error) return Error{error.message()};
        return {};
    }
    Result<std::unique_ptr<FileLock>> lock_for_change(const std::filesystem::path&) override {
        // The path is ignored, so locks for different files exclude each other too. The mutex is
        // not recursive: a thread has to release its lock before asking for another, and the lock
        // must be gone before this object is.
        return std::unique_ptr<FileLock>(std::make_unique<HeldLock>(lock));
    }

    std::filesystem::path folder;
    std::optional<std::string> replace_failure;
    std::optional<std::string> copy_failure;
    int replaced = 0;

private:
    struct HeldLock : FileLock {
        explicit HeldLock(std::mutex& m) : guard(m) {}
        std::lock_guard<std::mutex> guard;
    };
    std::mutex lock;
};

class DeviceRandom : public RandomSource {
public:
    Status fill(std::span<std::uint8_t> out) override {
        if (failure) return Error{*failure};
        // One draw per byte, of which the low eight bits are kept.
        for (auto& byte : out) byte = static_cast<std::uint8_t>(device());
        return {};
    }

    std::optional<std::string> failure;

private:
    std::random_device device;
};

}  // namespace ostavel::testing
