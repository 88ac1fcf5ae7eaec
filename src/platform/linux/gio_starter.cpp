#include "platform/linux/gio_starter.h"

#include "core/diagnostics.h"
#include "core/launching/exec_line.h"
#include "core/launching/split_args.h"
#include "core/pins/shortcut_traits.h"
#include "platform/linux/child_streams.h"
#include "platform/linux/detached_spawn.h"
#include "platform/linux/glib_owned.h"
#include "platform/linux/os_error.h"
#include "platform/linux/own_environment.h"
#include "platform/linux/regular_file.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <sys/stat.h>
#include <array>
#include <cerrno>
#include <memory>

namespace ostavel {
namespace {

// GIO reports its own codes; those with an errno counterpart are told as the OS error, the
// others keep GIO's message.
std::string gio_error_text(const GError* error) {
    struct Counterpart {
        GIOErrorEnum gio;
        int os;
    };
    constexpr std::array kCounterparts{
        Counterpart{G_IO_ERROR_NOT_FOUND, ENOENT},         Counterpart{G_IO_ERROR_PERMISSION_DENIED, EACCES},
        Counterpart{G_IO_ERROR_NOT_SUPPORTED, EOPNOTSUPP}, Counterpart{G_IO_ERROR_IS_DIRECTORY, EISDIR},
        Counterpart{G_IO_ERROR_NOT_DIRECTORY, ENOTDIR},    Counterpart{G_IO_ERROR_INVALID_ARGUMENT, EINVAL},
    };
    if (error->domain == G_IO_ERROR) {
        for (const auto& counterpart : kCounterparts) {
            if (error->code == counterpart.gio) return os_error_text(counterpart.os);
        }
    }
    return format_os_error(error->message, EIO);
}

// What an entry that GIO will not load is: missing, unreadable, or not an entry it can start.
std::string unloadable_entry_text(const std::string& shortcut) {
    struct stat info {};
    if (::stat(shortcut.c_str(), &info) != 0) return os_error_text(errno);
    return os_error_text(ENOEXEC);
}

// The entry as GIO starts it, from the file's bytes as read_regular_file gives them: GIO's own
// loader would open a FIFO named like an entry and wait for a writer forever. The words go into
// its Exec line rather than to GIO as files, which would start the program once per word.
GObjectPtr<GDesktopAppInfo> load_entry(const std::string& shortcut, const std::vector<std::string>& words = {}) {
    GKeyFilePtr keys = load_key_file(shortcut);
    if (!keys) return nullptr;
    if (!words.empty()) {
        GText exec(g_key_file_get_string(keys.get(), G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_EXEC, nullptr));
        if (exec) {
            g_key_file_set_string(keys.get(), G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_EXEC,
                                  exec_line_with_words(exec.get(), words).c_str());
        }
    }
    return GObjectPtr<GDesktopAppInfo>(g_desktop_app_info_new_from_keyfile(keys.get()));
}

// Starts `app` as GIO would, but with the standard streams of ChildStreams rather than ours, and
// without the dock's own environment variables.
Status launch_app(GAppInfo* app, GList* uris) {
    GObjectPtr<GAppLaunchContext> context(g_app_launch_context_new());
    for (const auto& name : own_variables()) g_app_launch_context_unsetenv(context.get(), name.c_str());
    GErrorPtr error;
    gboolean started = FALSE;
    if (G_IS_DESKTOP_APP_INFO(app)) {
        ChildStreams streams;
        started = g_desktop_app_info_launch_uris_as_manager_with_fds(
            G_DESKTOP_APP_INFO(app), uris, context.get(), G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr,
            streams.input(), streams.output(), streams.error(), out(error));
    } else {
        started = g_app_info_launch_uris(app, uris, context.get(), out(error));
    }
    if (!started) return Error{gio_error_text(error.get())};
    return {};
}

// The desktop's default handler of a file or of a web address's scheme.
Result<GObjectPtr<GAppInfo>> default_handler(const std::string& uri, bool is_path) {
    if (!is_path) {
        GText scheme(g_uri_parse_scheme(uri.c_str()));
        GAppInfo* handler = scheme ? g_app_info_get_default_for_uri_scheme(scheme.get()) : nullptr;
        if (handler == nullptr) return Error{os_error_text(EOPNOTSUPP)};
        return GObjectPtr<GAppInfo>(handler);
    }
    GObjectPtr<GFile> file(g_file_new_for_uri(uri.c_str()));
    GErrorPtr error;
    GAppInfo* handler = g_file_query_default_handler(file.get(), nullptr, out(error));
    if (handler == nullptr) return Error{gio_error_text(error.get())};
    return GObjectPtr<GAppInfo>(handler);
}

}  // namespace

Status GioStarter::start_shortcut(const std::string& shortcut, const std::optional<std::string>& args) {
    std::vector<std::string> words = args ? split_args(*args) : std::vector<std::string>{};
    GObjectPtr<GDesktopAppInfo> entry = load_entry(shortcut, words);
    if (!entry) return Error{unloadable_entry_text(shortcut)};
    return launch_app(G_APP_INFO(entry.get()), nullptr);
}

Status GioStarter::spawn(const std::string& program, const std::vector<std::string>& words,
                         const std::optional<std::string>& working_folder) {
    return spawn_detached(program, words, working_folder);
}

Status GioStarter::open_with_shell(const std::string& path_or_address) {
    bool is_path = g_uri_peek_scheme(path_or_address.c_str()) == nullptr;
    // Opening an application's entry starts the application, as a file manager does (and as
    // the Windows shell does with a shortcut), rather than showing the entry's text.
    if (is_path && is_shortcut_target(freedesktop_shortcuts(), path_or_address)) {
        if (load_entry(path_or_address)) return start_shortcut(path_or_address, std::nullopt);
    }
    // A web address goes to its scheme's handler as it is; a path is made a file address first.
    std::string uri = path_or_address;
    if (is_path) {
        GObjectPtr<GFile> file(g_file_new_for_path(path_or_address.c_str()));
        GText file_uri(g_file_get_uri(file.get()));
        uri = file_uri.get();
    }
    auto handler = default_handler(uri, is_path);
    if (!handler.ok()) return Error{handler.error()};
    GList uris{uri.data(), nullptr, nullptr};
    return launch_app(handler.value().get(), &uris);
}

}  // namespace ostavel
