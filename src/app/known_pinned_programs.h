#pragma once
// The app pins' programs as last read, for pins_running, which the page asks every few seconds
// while the dock shows: reading pins.json and every app pin's shortcut each time would be the
// dock's steady I/O. They are read again only when the pins may have changed: after a pin
// command of ours (forget()), or when pins.json is not the file last read (another program or
// an editor wrote it), which its size and modification time tell.

#include "core/launching/running_processes.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

namespace ostavel {

class KnownPinnedPrograms {
public:
    // The programs of the app pins in `data_dir`'s pins file, as last read while it holds the same.
    std::vector<PinnedProgram> current(const std::filesystem::path& data_dir, ShortcutReader& shortcuts,
                                       const ShortcutTraits& traits);
    // The pins were changed: the next current() reads them again. Safe from any thread.
    void forget();

private:
    // What tells one pins file from another without reading it; nothing when it cannot be read.
    struct FileStamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;

        bool operator==(const FileStamp&) const = default;
    };
    static std::optional<FileStamp> stamp_of(const std::filesystem::path& file);

    struct Known {
        std::uint64_t forgotten = 0;  // forget() calls before the reading
        std::optional<FileStamp> stamp;
        std::vector<PinnedProgram> programs;
    };

    std::mutex lock_;
    std::uint64_t forgotten_ = 0;
    std::optional<Known> known_;
};

}  // namespace ostavel
