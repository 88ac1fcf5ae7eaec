/*
 * Shows GTK's native open dialog without blocking the caller. The request and the reply callback
 * wait on the heap, reached only through the signal's data pointer. When the user answers, the
 * response handler takes over both that record and the dialog, turns the choice into an answer and
 * sends it.
 */
#include "shell/gtk/file_picker.h"

#include "platform/linux/glib_owned.h"
#include "shell/picker_request.h"

#include <memory>
#include <vector>

namespace ostavel {
namespace {

struct PendingPick {
    PickerRequest request;
    std::function<void(bool, std::string)> reply;
};

std::vector<std::string> chosen_paths(GtkFileChooser* chooser) {
    std::vector<std::string> paths;
    GSListPtr<void, g_object_unref> files(gtk_file_chooser_get_files(chooser));
    for (GSList* item = files.get(); item != nullptr; item = item->next) {
        GText path(g_file_get_path(G_FILE(item->data)));
        // A file with no local path yields null here and is left out of the list.
        if (path) paths.emplace_back(path.get());
    }
    return paths;
}

void on_response(GtkNativeDialog* dialog, gint response, gpointer data) {
    // The dialog and the pending pick end with their one answer.
    GObjectPtr<GtkNativeDialog> shown(dialog);
    std::unique_ptr<PendingPick> pending(static_cast<PendingPick*>(data));
    // Stays unset for every response but accept, so a cancelled dialog differs from a list of
    // paths.
    std::optional<std::vector<std::string>> chosen;
    if (response == GTK_RESPONSE_ACCEPT) chosen = chosen_paths(GTK_FILE_CHOOSER(dialog));
    pending->reply(true, picker_answer(chosen, pending->request));
}

}  // namespace

void open_file_picker(GtkWindow* parent, const JsonValue& options, std::function<void(bool, std::string)> reply) {
    PickerRequest request = read_picker_request(options);
    // This reference is ours, not the parent's: it keeps the dialog alive after the function
    // returns, until on_response drops it.
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        nullptr, parent, request.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN,
        nullptr, nullptr);
    gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(dialog), request.multiple ? TRUE : FALSE);
    gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(dialog), TRUE);
    auto* pending = new PendingPick{request, std::move(reply)};
    g_signal_connect(dialog, "response", G_CALLBACK(on_response), pending);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

}  // namespace ostavel
