/*
 * Builds JSON from the inside out: scalars become text first, then objects and arrays join pieces
 * that are already JSON. Member values and array elements go in as they stand, so the caller must
 * pass text through json_quote beforehand; only member keys are quoted here. The depth is that of
 * the container itself: its items are indented one level deeper, and its closing mark returns to
 * its own level.
 */
#include "core/json_text.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace ostavel {
namespace {

std::string indent(int depth) { return std::string(static_cast<std::size_t>(depth) * 2, ' '); }

// Opening mark, elements each on its own line (pretty) or comma-joined (compact), closing mark.
std::string join(char open, const std::vector<std::string>& items, char close, JsonStyle style, int depth) {
    std::string out(1, open);
    // An empty container stays on one line in either style, as "{}" or "[]".
    if (items.empty()) return out + close;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        if (style == JsonStyle::pretty) out += '\n' + indent(depth + 1);
        out += items[i];
    }
    if (style == JsonStyle::pretty) out += '\n' + indent(depth);
    return out + close;
}

}  // namespace

std::string json_quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    std::array<char, 7> buffer{};
                    std::snprintf(buffer.data(), buffer.size(), "\\u%04x", c);
                    out += buffer.data();
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    return out;
}

// Writes the shortest text that reads back as the same double, then makes sure that it has a
// decimal point: 0.5 stays, 2 becomes 2.0 and 1e+30 becomes 1.0e+30.
std::string json_number(double value) {
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), ec == std::errc{} ? end : buffer.data());
    if (text.find('.') != std::string::npos) return text;
    auto exponent = text.find('e');
    if (exponent == std::string::npos) return text + ".0";
    return text.insert(exponent, ".0");
}

std::string json_object(const std::vector<std::pair<std::string_view, std::string>>& members,
                        JsonStyle style, int depth) {
    std::vector<std::string> items;
    items.reserve(members.size());
    for (const auto& [key, value] : members) {
        items.push_back(json_quote(key) + (style == JsonStyle::pretty ? ": " : ":") + value);
    }
    return join('{', items, '}', style, depth);
}

std::string json_array(const std::vector<std::string>& elements, JsonStyle style, int depth) {
    return join('[', elements, ']', style, depth);
}

}  // namespace ostavel
