/*
 * Reads a data file whole, and replaces one through write_atomic, first copying the old file aside
 * when asked. The copy works on the disk directly and finds a free name by trying. Failures come
 * back as values: a read gives no text, a replace gives an error status.
 */
#include "core/data_file.h"

#include "core/data_folder.h"
#include "core/os_error.h"

#include <chrono>
#include <cstdio>
#include <fstream>

namespace ostavel {
namespace {

std::string utc_timestamp() {
    using namespace std::chrono;
    auto now = floor<seconds>(system_clock::now());
    auto day = floor<days>(now);
    year_month_day date{day};
    // What is left after taking off the whole days is the time since midnight UTC.
    hh_mm_ss time{now - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02lld%02lld%02lldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long long>(time.hours().count()), static_cast<long long>(time.minutes().count()),
                  static_cast<long long>(time.seconds().count()));
    return text;
}

Status copy_aside(const std::filesystem::path& target) {
    // The copy's name extends the full target path, so it lands in the same folder.
    auto base = target.string() + ".corrupt-" + utc_timestamp();
    for (int attempt = 1;; ++attempt) {
        std::filesystem::path aside = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        std::error_code error;
        // copy_options::none refuses to overwrite: an earlier copy is never lost either.
        if (std::filesystem::copy_file(target, aside, std::filesystem::copy_options::none, error)) return {};
        // Only a taken name leads to another try; another error, such as a full disk, would repeat
        // for ever and so ends the loop.
        if (error != std::errc::file_exists) return Error{os_error_text(error)};
    }
}

}  // namespace

std::optional<std::string> read_text_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string contents;
    // A file of 100000 bytes arrives as 65536 and then 34464; the second read fails for being
    // short, but gcount still counts its bytes, so they are kept.
    char chunk[64 * 1024];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) contents.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return contents;
}

DataFileText read_data_file(const std::filesystem::path& path) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) return {};
    return {read_text_file(path), true};
}

Status replace_data_file(const std::filesystem::path& target, std::string_view bytes, bool keep_old_copy) {
    if (keep_old_copy) {
        // Returning here leaves the old file untouched when it could not be copied.
        if (Status copied = copy_aside(target); !copied.ok()) return copied;
    }
    return write_atomic(target, bytes);
}

}  // namespace ostavel
