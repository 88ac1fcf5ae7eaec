#pragma once
// What the argv recorder wrote down about how it was started.

#include "temp_folder.h"

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace ostavel::testing {

struct RecordedStart {
    std::string folder;
    int pid = 0;
    std::string descriptors;  // those open when it started, by number: "0 1 2"
    std::string variables;    // the names of its environment variables: "HOME PATH ..."
    std::vector<std::string> words;
};

inline RecordedStart read_record(const std::filesystem::path& path) {
    std::istringstream lines(read_file(path));
    RecordedStart record;
    std::string pid;
    std::getline(lines, record.folder);
    std::getline(lines, pid);
    std::getline(lines, record.descriptors);
    std::getline(lines, record.variables);
    record.pid = std::stoi(pid);
    for (std::string word; std::getline(lines, word);) record.words.push_back(word);
    return record;
}

// The record at `path`, waited for up to ten seconds; nothing when it does not come.
inline std::optional<RecordedStart> await_record(const std::filesystem::path& path) {
    for (int tries = 0; tries < 1000 && !std::filesystem::exists(path); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!std::filesystem::exists(path)) return std::nullopt;
    return read_record(path);
}

// Every record written to `folder` (see argv_recorder): waited for up to ten seconds for the
// first, then for `settle` more, long enough for starts made together with it to write theirs.
inline std::vector<RecordedStart> await_records(const std::filesystem::path& folder, std::chrono::milliseconds settle) {
    auto complete = [&] {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".partial") found.push_back(entry.path());
        }
        return found;
    };
    for (int tries = 0; tries < 1000 && complete().empty(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(settle);
    std::vector<RecordedStart> records;
    for (const auto& path : complete()) records.push_back(read_record(path));
    return records;
}

// Whether the process is gone altogether, not even left as a zombie, within ten seconds.
inline bool process_is_gone(int pid) {
    auto proc = std::filesystem::path("/proc") / std::to_string(pid);
    for (int tries = 0; tries < 1000 && std::filesystem::exists(proc); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !std::filesystem::exists(proc);
}

}  // namespace ostavel::testing
