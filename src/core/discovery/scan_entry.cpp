/*
 * Turns entries into JSON text from the inside out: quoted strings, then one object per entry,
 * then the array, with the order of the entries kept.
 */
#include "core/discovery/scan_entry.h"

#include "text/json_text.h"

namespace ostavel {

std::string render_scan_entries(const std::vector<ScanEntry>& entries) {
    std::vector<std::string> elements;
    elements.reserve(entries.size());
    for (const auto& entry : entries) {
        elements.push_back(
            json_object({{"name", json_quote(entry.name)}, {"target", json_quote(entry.target)}}, JsonStyle::compact));
    }
    return json_array(elements, JsonStyle::compact);
}

}  // namespace ostavel
