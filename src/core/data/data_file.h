#pragma once
// Reading and replacing the data files. A file that exists but does not read back as valid is
// copied aside before it is replaced, so that a damaged or hand-edited file is never lost.

#include "core/os_ports.h"
#include "text/result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ostavel {

struct DataFileText {
    std::optional<std::string> text;  // nothing when missing or unreadable
    bool exists = false;              // a regular file stands at the path
};

// The whole file, or nothing when it is missing or cannot be read.
std::optional<std::string> read_text_file(const std::filesystem::path& path);

DataFileText read_data_file(const std::filesystem::path& path);

// A data file read as a record by `parse`: the record (nothing when the file is missing or does
// not read as one) and whether the file exists without reading as one, so that the next write
// keeps it aside first.
template <class Record>
struct DataRecord {
    std::optional<Record> record;
    bool unreadable = false;
};

template <class Parse>
auto read_data_record(const std::filesystem::path& path, Parse parse)
    -> DataRecord<typename decltype(parse(std::string_view{}))::value_type> {
    DataFileText file = read_data_file(path);
    auto record = file.text ? parse(*file.text) : std::nullopt;
    bool unreadable = file.exists && !record;
    return {std::move(record), unreadable};
}

// The atomic replace of `files`, preceded when `keep_old_copy` by a copy of the old file to
// "{name}.corrupt-{UTC timestamp}" in the same folder. If that copy cannot be made, nothing is
// replaced. A failure names the file: "Could not copy {target} to {copy}: {why}" or "Could not
// write {target}: {why}".
Status replace_data_file(FileSystem& files, const std::filesystem::path& target, std::string_view bytes,
                         bool keep_old_copy);

// Where the two data files live.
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
