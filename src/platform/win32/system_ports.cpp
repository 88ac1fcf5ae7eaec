/*
 * Builds one set of the Windows adapters and hands them out together as the ports the rest of the
 * program works through; the set lives as long as its SystemPorts.
 */
#include "platform/system_ports.h"

#include "platform/win32/executable_path.h"
#include "platform/win32/known_places.h"
#include "platform/win32/run_key_autostart.h"
#include "platform/win32/shell_link.h"
#include "platform/win32/shell_starter.h"
#include "platform/win32/system_random.h"
#include "platform/win32/toolhelp_processes.h"
#include "platform/win32/top_level_windows.h"
#include "platform/win32/win32_file_system.h"

namespace ostavel {

struct SystemPorts::Adapters {
    // Without a program path only enabling autostart fails; querying and disabling go by the
    // value's name. Another name here would no longer find entries already registered.
    explicit Adapters(std::optional<std::string> dock_program) : autostart(std::move(dock_program), "Ostavel") {}

    ToolhelpProcessList processes;
    TopLevelWindows windows;
    ShellLinkReader shortcuts;
    ShellStarter starter;
    KnownPlaces places;
    RunKeyAutostart autostart;
    Win32FileSystem files;
    SystemRandom random;
};

SystemPorts::SystemPorts(std::optional<std::string> dock_program)
    : adapters_(std::make_unique<Adapters>(std::move(dock_program))) {}

// Defaulted here because destroying the adapters needs their complete type.
SystemPorts::~SystemPorts() = default;

// The initializers are matched by position, so their order must follow the members of OsPorts.
OsPorts SystemPorts::ports() {
    Adapters& a = *adapters_;
    return {a.processes, a.windows, a.shortcuts, a.starter,          a.places,
            a.autostart, a.files,   a.random,    windows_shortcuts()};
}

std::optional<std::string> dock_program_path() { return program_beside_self("ostavel.exe"); }

}  // namespace ostavel
