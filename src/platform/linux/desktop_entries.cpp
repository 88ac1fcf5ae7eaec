#include "platform/linux/desktop_entries.h"

#include "platform/linux/executable_path.h"

#include <glib.h>

#include <filesystem>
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

using KeyFile = std::unique_ptr<GKeyFile, void (*)(GKeyFile*)>;

// The entry's keys, when it is an entry of type Application.
KeyFile load_application_entry(const std::string& entry_file) {
    KeyFile keys(g_key_file_new(), g_key_file_free);
    if (!g_key_file_load_from_file(keys.get(), entry_file.c_str(), G_KEY_FILE_NONE, nullptr)) return {nullptr, nullptr};
    GText type(g_key_file_get_string(keys.get(), kGroup, G_KEY_FILE_DESKTOP_KEY_TYPE, nullptr));
    if (!type || std::string_view(type.get()) != G_KEY_FILE_DESKTOP_TYPE_APPLICATION) return {nullptr, nullptr};
    return keys;
}

std::optional<std::string> exec_program(const char* exec) {
    gchar** words = nullptr;
    if (!g_shell_parse_argv(exec, nullptr, &words, nullptr)) return std::nullopt;
    std::string first = without_field_codes(words[0]);
    g_strfreev(words);
    return find_program(first);
}

}  // namespace

std::optional<std::string> desktop_entry_program(const std::string& entry_file) {
    KeyFile keys = load_application_entry(entry_file);
    if (!keys) return std::nullopt;
    if (GText try_exec{g_key_file_get_string(keys.get(), kGroup, G_KEY_FILE_DESKTOP_KEY_TRY_EXEC, nullptr)}) {
        return find_program(try_exec.get());
    }
    GText exec(g_key_file_get_string(keys.get(), kGroup, G_KEY_FILE_DESKTOP_KEY_EXEC, nullptr));
    if (!exec) return std::nullopt;
    return exec_program(exec.get());
}

std::vector<std::string> desktop_entry_window_classes(const std::string& entry_file) {
    KeyFile keys = load_application_entry(entry_file);
    if (!keys) return {};
    if (GText wm_class{g_key_file_get_string(keys.get(), kGroup, G_KEY_FILE_DESKTOP_KEY_STARTUP_WM_CLASS, nullptr)}) {
        return {wm_class.get()};
    }
    std::string id = std::filesystem::path(entry_file).stem().string();
    return {id};
}

}  // namespace ostavel
