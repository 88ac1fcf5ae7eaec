#include "shell/gtk/ui_thread.h"

#include <glib.h>

namespace ostavel {

void run_on_ui_thread(std::function<void()> work) {
    if (on_ui_thread()) {
        work();
        return;
    }
    // Always queued: g_main_context_invoke could run it here if the loop were not yet running.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(work)),
        [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace ostavel
