#pragma once
// The Linux adapters of every OS facility the commands need, in one place for the programs
// that run the commands.

#include "platform/linux/autostart_entry.h"
#include "platform/linux/desktop_entries.h"
#include "platform/linux/gio_starter.h"
#include "platform/linux/proc_processes.h"
#include "platform/linux/x11_windows.h"
#include "platform/linux/xdg_places.h"

namespace ostavel {

struct LinuxPorts {
    // `dock_program`: the program to start with the login.
    explicit LinuxPorts(std::optional<std::string> dock_program) : autostart(std::move(dock_program)) {}

    ProcProcessList processes;
    X11WindowList windows;
    DesktopEntryReader shortcuts;
    GioStarter starter;
    XdgPlaces places;
    AutostartEntry autostart;
};

}  // namespace ostavel
