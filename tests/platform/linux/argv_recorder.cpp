// Test helper: a program that writes down how it was started (its folder, its pid, the
// descriptors it was given, the names of its environment variables and its arguments, one per
// line) to the file named by OSTAVEL_RECORD,
// then ends. When OSTAVEL_RECORD names a folder, each start writes its own record there, named by
// its pid, so that starts can be counted.

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// The descriptors open at start, before this program opens any of its own: "0 1 2" for a
// program given its standard streams only.
std::string inherited_descriptors() {
    std::string open;
    for (long fd = 0, last = sysconf(_SC_OPEN_MAX); fd < last; ++fd) {
        if (fcntl(static_cast<int>(fd), F_GETFD) != -1) open += (open.empty() ? "" : " ") + std::to_string(fd);
    }
    return open;
}

extern char** environ;

// "NAME NAME ...": the names of the environment variables it was given.
std::string variable_names() {
    std::string names;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text(*entry);
        names += (names.empty() ? "" : " ") + text.substr(0, text.find('='));
    }
    return names;
}

int main(int argc, char** argv) {
    std::string descriptors = inherited_descriptors();
    const char* record = std::getenv("OSTAVEL_RECORD");
    if (record == nullptr) return 2;
    std::string target = record;
    if (std::filesystem::is_directory(target)) target += "/" + std::to_string(getpid());
    // Written beside and renamed, so that a reader never sees half a record.
    std::string partial = target + ".partial";
    {
        std::ofstream out(partial);
        out << std::filesystem::current_path().string() << '\n'
            << getpid() << '\n'
            << descriptors << '\n'
            << variable_names() << '\n';
        for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
    }
    return std::rename(partial.c_str(), target.c_str()) == 0 ? 0 : 1;
}
