#pragma once
// A fresh folder per test, removed afterwards, and small file helpers for it.

#include "core/pins/target_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace ostavel::testing {

class TempFolder {
public:
    // A name no other test took: created here, so an existing folder of that name is skipped.
    // Private to the user, as mkdtemp makes it: tests use it as a runtime folder, which the
    // instance channel accepts only when no one else can enter it.
    TempFolder() {
        std::random_device random;
        auto base = std::filesystem::temp_directory_path();
        for (;;) {
            path_ = base / ("ostavel-test-" + std::to_string(random()));
            if (std::filesystem::create_directory(path_)) break;
        }
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A path inside, given as UTF-8 text with '/' between its parts, written the system's way.
    std::filesystem::path operator/(std::string_view relative) const {
        return (path_ / path_from_text(relative)).make_preferred();
    }

private:
    std::filesystem::path path_;
};

// A link to a folder; false where the system makes none (Wine: no symbolic links).
inline bool make_folder_link(const std::filesystem::path& target, const std::filesystem::path& link) {
    std::error_code error;
    std::filesystem::create_directory_symlink(target, link, error);
    return !error;
}

inline void write_file(const std::filesystem::path& path, std::string_view contents) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace ostavel::testing
