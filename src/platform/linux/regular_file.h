#pragma once
// Reading a file whose name a user or another program chose: only a regular file is read, and
// opening it never waits. A FIFO, a device or a socket under a file's name (say "x.desktop")
// would otherwise block the reader for as long as nobody writes to it.

#include "platform/linux/glib_owned.h"

#include <cstddef>
#include <optional>
#include <string>

namespace ostavel {

// The whole file, when it is a regular file of at most `limit` bytes; nothing otherwise.
std::optional<std::string> read_regular_file(const std::string& path, std::size_t limit);

// GLib's key-file parser over such a file of at most 1 MiB (a desktop entry); null when the
// file is not one or does not parse.
GKeyFilePtr load_key_file(const std::string& path);

}  // namespace ostavel
