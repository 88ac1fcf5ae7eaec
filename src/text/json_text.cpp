/*
 * Builds JSON text from the inside out: scalars become strings first, and the object and array
 * writers wrap those finished strings through one shared routine. Nested texts are inserted
 * unchanged, so the caller must render them in the same style and one level deeper for the indents
 * to line up.
 */
#include "text/json_text.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace ostavel {
namespace {

void new_line(std::string& out, int depth) {
    out += '\n';
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// Opening mark, items each on its own line (pretty) or comma-joined (compact), closing mark.
// `write_item(out, i)` appends the i-th item.
template <class WriteItem>
std::string join(char open, std::size_t count, char close, JsonStyle style, int depth, std::size_t size_hint,
                 WriteItem write_item) {
    std::string out;
    out.reserve(size_hint + 2);
    out += open;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out += ',';
        if (style == JsonStyle::pretty) new_line(out, depth + 1);
        write_item(out, i);
    }
    // An empty container skips this line break and stays `{}` or `[]` in both styles.
    if (count > 0 && style == JsonStyle::pretty) new_line(out, depth);
    return out + close;
}

}  // namespace

std::string json_quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char ch : text) {
        // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up could compare below
        // 0x20 and be escaped as control characters.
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

std::string json_number(double value) {
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), ec == std::errc{} ? end : buffer.data());
    if (text.find('.') != std::string::npos) return text;
    auto exponent = text.find('e');
    // to_chars drops a needless fraction, so 1.0 arrives as `1` and becomes `1.0`. With an
    // exponent the fraction goes before it: 100000 arrives as `1e+05` and becomes `1.0e+05`.
    if (exponent == std::string::npos) return text + ".0";
    return text.insert(exponent, ".0");
}

std::string json_object(const std::vector<std::pair<std::string_view, std::string>>& members,
                        JsonStyle style, int depth) {
    std::size_t size_hint = 0;
    // Eight covers two quotes, colon, space, comma, line break and the two extra spaces of the
    // member's deeper indent. It is only a reservation, so the compact form merely leaves room
    // unused.
    for (const auto& [key, value] : members) size_hint += key.size() + value.size() + 8 + 2 * static_cast<std::size_t>(depth);
    return join('{', members.size(), '}', style, depth, size_hint, [&](std::string& out, std::size_t i) {
        out += '"';
        out += members[i].first;  // keys are our own names: nothing to escape
        out += style == JsonStyle::pretty ? "\": " : "\":";
        out += members[i].second;
    });
}

std::string json_array(const std::vector<std::string>& elements, JsonStyle style, int depth) {
    std::size_t size_hint = 0;
    for (const auto& element : elements) size_hint += element.size() + 4 + 2 * static_cast<std::size_t>(depth);
    return join('[', elements.size(), ']', style, depth, size_hint,
                [&](std::string& out, std::size_t i) { out += elements[i]; });
}

}  // namespace ostavel
