#pragma once
// Where the two data files live.

#include <filesystem>

namespace ostavel {

class FileSystem;

struct DataPaths {
    std::filesystem::path pins;
    std::filesystem::path settings;
};

// Only joins names; touches nothing on disk.
DataPaths data_paths(const std::filesystem::path& data_dir);

// The data folder and the file system its files are written through.
struct DataFolder {
    FileSystem& files;
    std::filesystem::path path;

    DataPaths paths() const { return data_paths(path); }
};

}  // namespace ostavel
