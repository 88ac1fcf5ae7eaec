#include "platform/linux/desktop_entries.h"

#include <glib.h>

#include <climits>
#include <cstdlib>
#include <memory>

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

std::optional<std::string> resolved_program(const std::string& program) {
    if (program.empty()) return std::nullopt;
    GText found(program.find('/') == std::string::npos ? g_find_program_in_path(program.c_str())
                                                        : g_strdup(program.c_str()));
    if (!found) return std::nullopt;
    char resolved[PATH_MAX];
    if (::realpath(found.get(), resolved) == nullptr) return std::nullopt;
    return std::string(resolved);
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
