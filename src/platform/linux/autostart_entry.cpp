#include "platform/linux/autostart_entry.h"

#include "core/launching/exec_line.h"
#include "platform/linux/atomic_file.h"
#include "platform/linux/glib_owned.h"
#include "platform/linux/os_error.h"
#include "platform/linux/xdg_folders.h"

#include <glib.h>

#include <unistd.h>
#include <cerrno>
#include <climits>
#include <memory>

namespace ostavel {
namespace {

bool key_is(GKeyFile* keys, const char* key, std::string_view wanted) {
    GText value(g_key_file_get_value(keys, G_KEY_FILE_DESKTOP_GROUP, key, nullptr));
    return value && std::string_view(value.get()) == wanted;
}

}  // namespace

std::string AutostartEntry::entry_path() { return xdg_config_home() + "/autostart/Ostavel.desktop"; }

Result<bool> AutostartEntry::is_enabled() {
    std::string path = entry_path();
    if (::access(path.c_str(), F_OK) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return false;
        return Error{os_error_text(errno)};
    }
    GKeyFilePtr keys(g_key_file_new());
    GErrorPtr error;
    if (!g_key_file_load_from_file(keys.get(), path.c_str(), G_KEY_FILE_NONE, out(error))) {
        // An unreadable file is a failure to ask; one that is no entry does not start anything.
        int code = errno;
        if (error->domain == G_FILE_ERROR) return Error{os_error_text(code != 0 ? code : EIO)};
        return false;
    }
    return !key_is(keys.get(), G_KEY_FILE_DESKTOP_KEY_HIDDEN, "true") &&
           !key_is(keys.get(), "X-GNOME-Autostart-enabled", "false");
}

Status AutostartEntry::enable() {
    if (!program_) {
        return Error{
            "the program ostavel was found neither beside this program nor on PATH, so there is nothing "
            "to start at login; no autostart entry was written"};
    }
    std::string entry =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Ostavel\n"
        "Exec=" +
        exec_line_for(*program_) +
        "\n"
        "X-GNOME-Autostart-enabled=true\n";
    return write_atomic(entry_path(), entry);
}

Status AutostartEntry::disable() {
    if (::unlink(entry_path().c_str()) != 0) return Error{os_error_text(errno)};
    return {};
}

std::string exec_line_for(std::string_view program) {
    std::string quoted = exec_word(program);
    // GLib looks for the first word of Exec on disk before it undoes the "%%", and refuses the
    // entry when that escaped path does not exist: a program path with "%" in it goes second,
    // after env, where it is read only once the field codes have been expanded.
    if (program.find('%') != std::string_view::npos) quoted = "env " + quoted;
    // The key-file layer escapes each backslash once more, and a line break.
    std::string line;
    for (char c : quoted) {
        if (c == '\\') {
            line += "\\\\";
        } else if (c == '\n') {
            line += "\\n";
        } else {
            line += c;
        }
    }
    return line;
}

std::optional<std::string> program_beside_self(std::string_view name) {
    char self[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return std::nullopt;
    std::string path(self, static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1) + std::string(name);
}

}  // namespace ostavel
