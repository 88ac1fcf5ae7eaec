/*
 * Turns a desktop entry into the dock's view of a shortcut: its name, command, program and window
 * classes. Each call loads the key file afresh, and no state is kept between calls. Exec is first
 * split into words as a shell would, then stripped of field codes word by word, and only then is
 * the first remaining word looked up as a program.
 */
#include "platform/linux/desktop_entries.h"

#include "platform/linux/executable_path.h"
#include "platform/linux/glib_owned.h"
#include "platform/linux/regular_file.h"

#include <glib.h>

#include <filesystem>
#include <memory>

namespace ostavel {
namespace {

constexpr const char* kGroup = G_KEY_FILE_DESKTOP_GROUP;

bool is_application(GKeyFile* keys) {
    GText type(g_key_file_get_string(keys, kGroup, G_KEY_FILE_DESKTOP_KEY_TYPE, nullptr));
    return type && std::string_view(type.get()) == G_KEY_FILE_DESKTOP_TYPE_APPLICATION;
}

// A missing key or a value that is not a boolean makes GLib return FALSE, so both count as not
// set.
bool is_true(GKeyFile* keys, const char* key) { return g_key_file_get_boolean(keys, kGroup, key, nullptr) != FALSE; }

// "%f", "%U"… stand for what the launcher passes; "%%" is a percent sign. A word that was
// nothing but field codes is no word at all.
std::optional<std::string> without_field_codes(std::string_view word) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        // A "%" that ends the word has no code after it and is kept. Otherwise the ++i below steps
        // onto the code's letter, so "50%%%f" becomes "50%".
        if (word[i] != '%' || i + 1 == word.size()) {
            out += word[i];
        } else if (word[++i] == '%') {
            out += '%';
        }
    }
    // A word that was empty from the start, written "" in Exec, is a real argument and stays.
    if (out.empty() && !word.empty()) return std::nullopt;
    return out;
}

// Exec's words with the field codes removed.
std::vector<std::string> exec_words(const char* exec) {
    GTextArray words;
    // Unbalanced quotes or an empty Exec fail here and give no command at all.
    if (!g_shell_parse_argv(exec, nullptr, out(words), nullptr)) return {};
    std::vector<std::string> command;
    for (gchar** word = words.get(); *word != nullptr; ++word) {
        if (auto kept = without_field_codes(*word)) command.push_back(std::move(*kept));
    }
    return command;
}

}  // namespace

AppShortcut desktop_entry_shortcut(const std::string& entry_file) {
    AppShortcut read;
    GKeyFilePtr keys = load_key_file(entry_file);
    if (!keys) return read;
    // Set before the type check, so entries of other types report it too.
    read.hidden =
        is_true(keys.get(), G_KEY_FILE_DESKTOP_KEY_HIDDEN) || is_true(keys.get(), G_KEY_FILE_DESKTOP_KEY_NO_DISPLAY);
    if (!is_application(keys.get())) return read;
    // The locale's variants in the order the desktop-entry rules give (lang_COUNTRY@MODIFIER,
    // lang_COUNTRY, lang@MODIFIER, lang), then the plain Name.
    if (GText name{g_key_file_get_locale_string(keys.get(), kGroup, G_KEY_FILE_DESKTOP_KEY_NAME, nullptr, nullptr)}) {
        read.name = name.get();
    }
    std::optional<std::string> exec_program;
    if (GText exec{g_key_file_get_string(keys.get(), kGroup, G_KEY_FILE_DESKTOP_KEY_EXEC, nullptr)}) {
        read.command = exec_words(exec.get());
        if (!read.command.empty()) {
            exec_program = find_program(read.command.front());
            // A program that is not found leaves the word as written, so a command can be present
            // without a program.
            if (exec_program) read.command.front() = *exec_program;
        }
    }
    // TryExec decides alone when present: if its lookup finds nothing, Exec's program does not
    // step in.
    if (GText try_exec{g_key_file_get_string(keys.get(), kGroup, G_KEY_FILE_DESKTOP_KEY_TRY_EXEC, nullptr)}) {
        read.program = find_program(try_exec.get());
    } else {
        read.program = std::move(exec_program);
    }
    return read;
}

std::optional<std::string> desktop_entry_program(const std::string& entry_file) {
    return desktop_entry_shortcut(entry_file).program;
}

std::vector<std::string> desktop_entry_window_classes(const std::string& entry_file) {
    GKeyFilePtr keys = load_key_file(entry_file);
    if (!keys || !is_application(keys.get())) return {};
    if (GText wm_class{g_key_file_get_string(keys.get(), kGroup, G_KEY_FILE_DESKTOP_KEY_STARTUP_WM_CLASS, nullptr)}) {
        return {wm_class.get()};
    }
    // Only the last extension goes: org.gnome.Calculator.desktop gives org.gnome.Calculator.
    std::string id = std::filesystem::path(entry_file).stem().string();
    return {id};
}

}  // namespace ostavel
