#include "platform/linux/desktop_entries.h"

#include <glib.h>

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace ostavel {
namespace {

constexpr const char* kGroup = G_KEY_FILE_DESKTOP_GROUP;

struct GFreeDeleter {
    void operator()(void* p) const { g_free(p); }
};
using GText = std::unique_ptr<char, GFreeDeleter>;

// "%f", "%U"… stand for what the launcher passes; "%%" is a percent sign.
std::string without_field_codes(std::string_view word) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%' || i + 1 == word.size()) {
            out += word[i];
        } else if (word[++i] == '%') {
            out += '%';
        }
    }
    return out;
}

// The path of an executable file as the kernel names it once every link is followed: the name
// /proc gives the running program. One open instead of realpath's look at every component.
std::optional<std::string> resolved_executable(const std::string& path) {
    int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    char resolved[PATH_MAX];
    ssize_t length = -1;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0111) != 0) {
        length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), resolved, sizeof resolved);
    }
    ::close(fd);
    if (length <= 0 || static_cast<std::size_t>(length) == sizeof resolved) return std::nullopt;
    return std::string(resolved, static_cast<std::size_t>(length));
}

// A bare name is looked for in PATH's folders in order, as a shell would start it.
std::optional<std::string> resolved_program(const std::string& program) {
    if (program.empty()) return std::nullopt;
    if (program.find('/') != std::string::npos) return resolved_executable(program);
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        auto end = folders.find(':');
        std::string_view folder = folders.substr(0, end);
        folders = end == std::string_view::npos ? std::string_view{} : folders.substr(end + 1);
        if (folder.empty()) continue;
        if (auto found = resolved_executable(std::string(folder) + "/" + program)) return found;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> exec_program(std::string_view exec) {
    std::string text(exec);
    gchar** words = nullptr;
    if (!g_shell_parse_argv(text.c_str(), nullptr, &words, nullptr)) return std::nullopt;
    std::string first = without_field_codes(words[0]);
    g_strfreev(words);
    return resolved_program(first);
}

std::optional<std::string> desktop_entry_program(const std::string& entry_file) {
    std::unique_ptr<GKeyFile, void (*)(GKeyFile*)> keys(g_key_file_new(), g_key_file_free);
    if (!g_key_file_load_from_file(keys.get(), entry_file.c_str(), G_KEY_FILE_NONE, nullptr)) return std::nullopt;
    GText type(g_key_file_get_string(keys.get(), kGroup, G_KEY_FILE_DESKTOP_KEY_TYPE, nullptr));
    if (!type || std::string_view(type.get()) != G_KEY_FILE_DESKTOP_TYPE_APPLICATION) return std::nullopt;
    if (GText try_exec{g_key_file_get_string(keys.get(), kGroup, G_KEY_FILE_DESKTOP_KEY_TRY_EXEC, nullptr)}) {
        return resolved_program(try_exec.get());
    }
    GText exec(g_key_file_get_string(keys.get(), kGroup, G_KEY_FILE_DESKTOP_KEY_EXEC, nullptr));
    if (!exec) return std::nullopt;
    return exec_program(exec.get());
}

}  // namespace ostavel
