// Test helper: a program that writes down how it was started (its folder, its pid and its
// arguments, one per line) to the file named by OSTAVEL_RECORD, then ends. When OSTAVEL_RECORD
// names a folder, each start writes its own record there, named by its pid, so that starts can
// be counted.

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    const char* record = std::getenv("OSTAVEL_RECORD");
    if (record == nullptr) return 2;
    std::string target = record;
    if (std::filesystem::is_directory(target)) target += "/" + std::to_string(getpid());
    // Written beside and renamed, so that a reader never sees half a record.
    std::string partial = target + ".partial";
    {
        std::ofstream out(partial);
        out << std::filesystem::current_path().string() << '\n' << getpid() << '\n';
        for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
    }
    return std::rename(partial.c_str(), target.c_str()) == 0 ? 0 : 1;
}
