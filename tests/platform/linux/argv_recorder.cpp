// Test helper: a program that writes down how it was started (its folder, its pid and its
// arguments, one per line) to the file named by OSTAVEL_RECORD, then ends.

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    const char* record = std::getenv("OSTAVEL_RECORD");
    if (record == nullptr) return 2;
    // Written beside and renamed, so that a reader never sees half a record.
    std::string partial = std::string(record) + ".partial";
    {
        std::ofstream out(partial);
        out << std::filesystem::current_path().string() << '\n' << getpid() << '\n';
        for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
    }
    return std::rename(partial.c_str(), record) == 0 ? 0 : 1;
}
