/*
 * Calls from the page are parsed strictly and checked field by field; replies and events go back
 * as one compact JSON object inside a JavaScript call. Both script builders end in receive_call(),
 * which escapes the finished object to ASCII.
 */
#include "shell/bridge_message.h"

#include "text/json_text.h"
#include "text/strict_json.h"
#include "text/unicode.h"

namespace ostavel {
namespace {

std::string receive_call(const std::string& message) { return "window.__ostavel_receive(" + ascii_json(message) + ");"; }

// One UTF-16 unit as \uXXXX.
void append_escape(std::string& out, char32_t unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

}  // namespace

std::optional<BridgeCall> read_bridge_call(std::string_view text) {
    auto message = parse_strict_json(text);
    if (!message || !message->is_object()) return std::nullopt;
    const JsonValue* id = message->find("id");
    const JsonValue* cmd = message->find("cmd");
    JsonValue* args = message->find("args");
    // Id 0 is refused like a missing one.
    if (id == nullptr || !id->is_number_unsigned() || id->as_unsigned() == 0) return std::nullopt;
    if (cmd == nullptr || !cmd->is_string() || args == nullptr || !args->is_object()) return std::nullopt;
    return BridgeCall{id->as_unsigned(), cmd->as_string(), std::move(*args)};
}

std::string reply_script(std::uint64_t id, bool ok, std::string_view payload) {
    return receive_call(json_object({{"id", std::to_string(id)},
                                     {"ok", ok ? "true" : "false"},
                                     {ok ? "value" : "error", ok ? std::string(payload) : json_quote(payload)}},
                                    JsonStyle::compact));
}

std::string event_script(std::string_view event, std::string_view json_payload) {
    return receive_call(
        json_object({{"event", json_quote(event)}, {"payload", std::string(json_payload)}}, JsonStyle::compact));
}

std::string ascii_json(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    for (char32_t c : decode_utf8(json)) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x10000) {
            // Valid JSON has non-ASCII characters only inside strings, where an escape means the
            // same character.
            append_escape(out, c);
        } else {
            char32_t v = c - 0x10000;
            append_escape(out, 0xD800 + (v >> 10));
            append_escape(out, 0xDC00 + (v & 0x3FF));
        }
    }
    return out;
}

}  // namespace ostavel
