/* Test helper: a file manager's part in a drop. Shows a window at (100,500) whose button, when
   dragged, offers the given URIs as a text/uri-list, as file managers do, and prints "dragged"
   once the drag has ended.

     drag_source URI... */
#include <gtk/gtk.h>

static char **uris;

static void hand_over(GtkWidget *widget, GdkDragContext *context, GtkSelectionData *data, guint info, guint time,
                      gpointer unused) {
    (void)widget, (void)context, (void)info, (void)time, (void)unused;
    gtk_selection_data_set_uris(data, uris);
}

static void ended(GtkWidget *widget, GdkDragContext *context, gpointer unused) {
    (void)widget, (void)context, (void)unused;
    g_print("dragged\n");
}

int main(int argc, char **argv) {
    gtk_init(&argc, &argv);
    if (argc < 2) return 2;
    uris = argv + 1;
    GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "drag source");
    gtk_window_move(GTK_WINDOW(window), 100, 500);
    gtk_window_set_default_size(GTK_WINDOW(window), 200, 100);
    GtkWidget *button = gtk_button_new_with_label("file");
    gtk_drag_source_set(button, GDK_BUTTON1_MASK, NULL, 0, GDK_ACTION_COPY);
    gtk_drag_source_add_uri_targets(button);
    g_signal_connect(button, "drag-data-get", G_CALLBACK(hand_over), NULL);
    g_signal_connect(button, "drag-end", G_CALLBACK(ended), NULL);
    gtk_container_add(GTK_CONTAINER(window), button);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
