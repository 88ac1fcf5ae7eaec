// The dock on Windows: the Win32 host and the Windows adapters, handed to the dock program.

#include "app/dock_program.h"
#include "platform/system_ports.h"
#include "shell/embedded_files.h"
#include "shell/win32/win32_host.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // The manifest asks for per-monitor awareness; this covers a program started without it.
    // A failure (already set, or an older system) changes nothing that matters.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    ostavel::Win32Host host;
    ostavel::SystemPorts os(ostavel::dock_program_path());
    return ostavel::run_dock_program(host, os.ports(), ostavel::tray_icon_png());
}
