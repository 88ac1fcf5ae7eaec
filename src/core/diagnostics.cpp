#include "core/diagnostics.h"

#include <cstdio>
#include <string>

namespace ostavel {

void report(std::string_view line) {
    std::string text = "[ostavel] ";
    text.append(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace ostavel
