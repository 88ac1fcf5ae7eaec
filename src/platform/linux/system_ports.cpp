/*
 * Builds the Linux adapters as one block and hands them out together as the ports the core works
 * with. The adapters live exactly as long as the SystemPorts that owns them. The dock's program
 * path goes to the autostart adapter alone; dock_program_path() is one way to find it.
 */
#include "platform/system_ports.h"

#include "platform/linux/autostart_entry.h"
#include "platform/linux/desktop_entries.h"
#include "platform/linux/executable_path.h"
#include "platform/linux/gio_starter.h"
#include "platform/linux/kernel_random.h"
#include "platform/linux/posix_file_system.h"
#include "platform/linux/proc_processes.h"
#include "platform/linux/x11_windows.h"
#include "platform/linux/xdg_places.h"

namespace ostavel {

struct SystemPorts::Adapters {
    explicit Adapters(std::optional<std::string> dock_program) : autostart(std::move(dock_program)) {}

    ProcProcessList processes;
    X11WindowList windows;
    DesktopEntryReader shortcuts;
    GioStarter starter;
    XdgPlaces places;
    AutostartEntry autostart;
    PosixFileSystem files;
    KernelRandom random;
};

SystemPorts::SystemPorts(std::optional<std::string> dock_program)
    : adapters_(std::make_unique<Adapters>(std::move(dock_program))) {}

// Defined here, where Adapters is a complete type, as deleting it through the unique_ptr requires.
SystemPorts::~SystemPorts() = default;

OsPorts SystemPorts::ports() {
    Adapters& a = *adapters_;
    // Positional: the order must match what OsPorts expects. The last entry comes from a function,
    // not from Adapters.
    return {a.processes, a.windows, a.shortcuts,
            a.starter,   a.places,  a.autostart,
            a.files,     a.random,  freedesktop_shortcuts()};
}

std::optional<std::string> dock_program_path() {
    if (auto beside = program_beside_self("ostavel")) {
        // A neighbour that does not resolve to an executable is passed over, and the search by
        // name below decides.
        if (auto found = resolved_executable(*beside)) return found;
    }
    return find_program("ostavel");
}

}  // namespace ostavel
