// The dock on Linux: the GTK host and the Linux adapters, handed to the dock program.

#include "app/dock_program.h"
#include "platform/system_ports.h"
#include "shell/embedded_files.h"
#include "shell/gtk/gtk_host.h"

int main(int argc, char** argv) {
    ostavel::GtkHost host(argc, argv);
    ostavel::SystemPorts os(ostavel::dock_program_path());
    return ostavel::run_dock_program(host, os.ports(), ostavel::tray_icon_png());
}
