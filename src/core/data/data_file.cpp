/*
 * Reads data files whole and replaces them through the FileSystem port, on request after setting
 * the old file aside. DataFileText keeps "no file" apart from "a file that gave no text", and
 * read_data_record turns that difference into the flag a writer passes as keep_old_copy. Nothing
 * here takes a lock, so a caller that reads and then replaces must hold one across both steps, as
 * apply_settings does.
 */
#include "core/data/data_file.h"

#include "core/pins/target_path.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

namespace ostavel {
namespace {

// Only digits, T and Z, so the text fits in a file name; a time of 09:05:02 ends it with T090502Z.
std::string utc_timestamp() {
    using namespace std::chrono;
    auto now = floor<seconds>(system_clock::now());
    auto day = floor<days>(now);
    year_month_day date{day};
    hh_mm_ss time{now - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02lld%02lld%02lldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long long>(time.hours().count()), static_cast<long long>(time.minutes().count()),
                  static_cast<long long>(time.seconds().count()));
    return text;
}

Status copy_aside(FileSystem& files, const std::filesystem::path& target) {
    auto base = target.native() + path_from_text(".corrupt-" + utc_timestamp()).native();
    for (int attempt = 1;; ++attempt) {
        // The first try has no number; a second copy within the same second ends in "-2".
        auto aside = attempt == 1 ? base : base + path_from_text("-" + std::to_string(attempt)).native();
        // An earlier copy is never overwritten either.
        auto copied = files.copy_to_new_file(target, aside);
        if (!copied.ok()) {
            return Error{"Could not copy " + path_text(target) + " to " + path_text(aside) + ": " + copied.error()};
        }
        // False means the name was taken, so the next number is tried; an error has already ended
        // the loop above.
        if (copied.value()) return {};
    }
}

}  // namespace

std::optional<std::string> read_text_file(const std::filesystem::path& path) {
    // Opening at the end lets tellg give the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // One read of the size the file has now, straight into the text; a file that grew meanwhile
    // is read on to its end.
    std::string contents(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(contents.data(), static_cast<std::streamsize>(contents.size()));
    // Cuts the zero bytes left over when the file gave fewer bytes than its measured size.
    contents.resize(static_cast<std::size_t>(in.gcount()));
    char chunk[64 * 1024];
    while (in && (in.read(chunk, sizeof chunk) || in.gcount() > 0))
        contents.append(chunk, static_cast<std::size_t>(in.gcount()));
    // Reaching the end sets the eof and fail bits but not bad, so a normal end keeps the text.
    if (in.bad()) return std::nullopt;
    return contents;
}

DataFileText read_data_file(const std::filesystem::path& path) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) return {};
    // A file that stands there but cannot be opened still counts as existing, so it is copied
    // aside before a replace.
    return {read_text_file(path), true};
}

Status replace_data_file(FileSystem& files, const std::filesystem::path& target, std::string_view bytes,
                         bool keep_old_copy) {
    if (keep_old_copy) {
        if (Status copied = copy_aside(files, target); !copied.ok()) return copied;
    }
    Status replaced = files.replace_file(target, bytes);
    if (!replaced.ok()) return Error{"Could not write " + path_text(target) + ": " + replaced.error()};
    return {};
}

DataPaths data_paths(const std::filesystem::path& data_dir) {
    return {data_dir / "pins.json", data_dir / "settings.json"};
}

}  // namespace ostavel
