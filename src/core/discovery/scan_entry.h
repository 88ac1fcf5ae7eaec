#pragma once
// One item of the lists from which the user picks new pins.

#include <string>
#include <vector>

namespace ostavel {

struct ScanEntry {
    std::string name;
    std::string target;

    bool operator==(const ScanEntry&) const = default;
};

// A compact JSON array of {"name":…,"target":…} objects.
std::string render_scan_entries(const std::vector<ScanEntry>& entries);

}  // namespace ostavel
