#include "platform/linux/gio_starter.h"

#include "core/os_error.h"
#include "core/shortcut_traits.h"
#include "core/split_args.h"
#include "platform/linux/detached_spawn.h"
#include "platform/linux/os_error.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <sys/stat.h>
#include <array>
#include <cerrno>
#include <memory>

namespace ostavel {
namespace {

struct GObjectDeleter {
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter>;

struct GErrorDeleter {
    void operator()(GError* error) const { g_error_free(error); }
};
using GErrorPtr = std::unique_ptr<GError, GErrorDeleter>;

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

}  // namespace

Status GioStarter::start_shortcut(const std::string& shortcut, const std::optional<std::string>& args) {
    GObjectPtr<GDesktopAppInfo> entry(g_desktop_app_info_new_from_filename(shortcut.c_str()));
    if (!entry) return Error{unloadable_entry_text(shortcut)};
    std::vector<std::string> words = args ? split_args(*args) : std::vector<std::string>{};
    GList* uris = nullptr;
    for (auto& word : words) uris = g_list_append(uris, word.data());
    GError* raw_error = nullptr;
    gboolean started = g_app_info_launch_uris(G_APP_INFO(entry.get()), uris, nullptr, &raw_error);
    g_list_free(uris);
    GErrorPtr error(raw_error);
    if (!started) return Error{gio_error_text(error.get())};
    return {};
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
        GObjectPtr<GDesktopAppInfo> entry(g_desktop_app_info_new_from_filename(path_or_address.c_str()));
        if (entry) return start_shortcut(path_or_address, std::nullopt);
    }
    // A web address goes to its scheme's handler as it is; a path is made a file address first.
    std::string uri = path_or_address;
    if (is_path) {
        GObjectPtr<GFile> file(g_file_new_for_path(path_or_address.c_str()));
        std::unique_ptr<char, void (*)(void*)> file_uri(g_file_get_uri(file.get()), g_free);
        uri = file_uri.get();
    }
    GError* raw_error = nullptr;
    gboolean opened = g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &raw_error);
    GErrorPtr error(raw_error);
    if (!opened) return Error{gio_error_text(error.get())};
    return {};
}

}  // namespace ostavel
