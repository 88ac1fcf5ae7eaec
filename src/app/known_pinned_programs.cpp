#include "app/known_pinned_programs.h"

#include "core/data/data_file.h"
#include "core/pins/pin_store.h"

#include <system_error>

namespace ostavel {

std::optional<KnownPinnedPrograms::FileStamp> KnownPinnedPrograms::stamp_of(const std::filesystem::path& file) {
    std::error_code error;
    FileStamp stamp;
    stamp.size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    stamp.modified = std::filesystem::last_write_time(file, error);
    if (error) return std::nullopt;
    return stamp;
}

std::vector<PinnedProgram> KnownPinnedPrograms::current(const std::filesystem::path& data_dir,
                                                        ShortcutReader& shortcuts, const ShortcutTraits& traits) {
    std::uint64_t forgotten = 0;
    auto stamp = stamp_of(data_paths(data_dir).pins);
    {
        std::lock_guard lock(lock_);
        forgotten = forgotten_;
        if (known_ && known_->forgotten == forgotten && known_->stamp == stamp) return known_->programs;
    }
    // Read without the lock, so that a pin command's forget() never waits for it. Taken before
    // the reading, the stamp and the count make a change made meanwhile read again next time.
    auto programs = resolve_pinned_programs(shortcuts, traits, list_pins(data_dir));
    std::lock_guard lock(lock_);
    known_ = Known{forgotten, stamp, programs};
    return programs;
}

void KnownPinnedPrograms::forget() {
    std::lock_guard lock(lock_);
    ++forgotten_;
}

}  // namespace ostavel
