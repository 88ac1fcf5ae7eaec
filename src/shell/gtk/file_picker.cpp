#include "shell/gtk/file_picker.h"

#include "core/json_text.h"

#include <vector>

namespace ostavel {
namespace {

struct PendingPick {
    bool multiple;
    std::function<void(bool, std::string)> reply;
};

bool option(const JsonValue& options, const char* key) {
    const JsonValue* value = options.find(key);
    return value != nullptr && value->is_boolean() && value->as_bool();
}

std::string chosen_paths(GtkFileChooser* chooser, bool multiple) {
    std::vector<std::string> paths;
    GSList* files = gtk_file_chooser_get_files(chooser);
    for (GSList* item = files; item != nullptr; item = item->next) {
        gchar* path = g_file_get_path(G_FILE(item->data));
        if (path != nullptr) paths.push_back(json_quote(path));
        g_free(path);
    }
    g_slist_free_full(files, g_object_unref);
    if (multiple) return json_array(paths, JsonStyle::compact);
    return paths.empty() ? "null" : paths.front();
}

void on_response(GtkNativeDialog* dialog, gint response, gpointer data) {
    auto* pending = static_cast<PendingPick*>(data);
    std::string value = response == GTK_RESPONSE_ACCEPT ? chosen_paths(GTK_FILE_CHOOSER(dialog), pending->multiple)
                                                        : "null";
    pending->reply(true, std::move(value));
    delete pending;
    g_object_unref(dialog);
}

}  // namespace

void open_file_picker(GtkWindow* parent, const JsonValue& options, std::function<void(bool, std::string)> reply) {
    bool directory = option(options, "directory");
    bool multiple = option(options, "multiple");
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        nullptr, parent, directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN, nullptr,
        nullptr);
    gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(dialog), multiple ? TRUE : FALSE);
    gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(dialog), TRUE);
    auto* pending = new PendingPick{multiple, std::move(reply)};
    g_signal_connect(dialog, "response", G_CALLBACK(on_response), pending);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

}  // namespace ostavel
