/*
 * Reads JSON text by recursive descent, in one pass and with one position that moves only forward.
 * parse_document reads a single value and then insists on the end of the text; parse_value picks
 * the reader by the first character, and objects and arrays call back into it for their contents.
 * A false from any step ends the whole parse, so the position and half-built values are not
 * cleaned up on failure. The two public functions differ in repeated keys: one refuses them, the
 * other keeps the later value and records which top-level member was affected.
 */
#include "core/strict_json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <unordered_set>

namespace ostavel {
namespace {

// Deeper values are refused: no record of ours comes near it, and it bounds the recursion.
constexpr int kMaxDepth = 256;
// Objects up to this size are checked for repeated keys by a plain scan.
constexpr std::size_t kScanLimit = 16;

// Bytes that stand for themselves inside a string: printable ASCII but the quote and backslash.
constexpr auto kPlainInString = [] {
    // Bytes from 0x80 up stay false, which sends them to the UTF-8 check in parse_string.
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

class Parser {
public:
    Parser(std::string_view text, bool tolerate_repeats) : text_(text), tolerate_repeats_(tolerate_repeats) {}

    std::optional<JsonValue> parse_document() {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") return std::nullopt;
        JsonValue value;
        skip_space();
        // Depth counts the containers around a value. The outermost object therefore runs at depth
        // 1, which parse_object relies on to recognise top-level keys.
        if (!parse_value(value, 0)) return std::nullopt;
        skip_space();
        if (at_ != text_.size()) return std::nullopt;
        return value;
    }

    // Filled only when repeats are tolerated; parse_argument_object takes it after the parse.
    std::set<std::string> spoiled;

private:
    // Expects white space to be skipped already. With the limit of 256, that many nested arrays
    // are read and one more is refused; plain values add no depth.
    bool parse_value(JsonValue& out, int depth) {
        if (at_ >= text_.size()) return false;
        switch (text_[at_]) {
            case '{': return parse_object(out, depth + 1);
            case '[': return parse_array(out, depth + 1);
            case '"':
                // The empty string is stored first, so that parse_string appends straight into the
                // value's own text.
                out = JsonValue(std::string());
                return parse_string(out.as_string());
            case 't': return parse_word("true", out, JsonValue(true));
            case 'f': return parse_word("false", out, JsonValue(false));
            case 'n': return parse_word("null", out, JsonValue());
            default: return parse_number(out);
        }
    }

    // Compares only the word's length: "truex" matches here, and the leftover "x" is then refused
    // by whoever expects a comma, a bracket or the end.
    bool parse_word(std::string_view word, JsonValue& out, JsonValue value) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        out = std::move(value);
        return true;
    }

    bool parse_object(JsonValue& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++at_;
        JsonValue::Object members;
        members.reserve(8);
        std::unordered_set<std::string> seen;  // filled only once the object outgrows a scan
        skip_space();
        if (consume('}')) {
            out = JsonValue(std::move(members));
            return true;
        }
        for (;;) {
            skip_space();
            // Parsed in place at the end; a repeat is then folded into the earlier member.
            auto& [key, value] = members.emplace_back();
            // A comma must be followed by another key, so the closing brace in {"a":1,} fails
            // here.
            if (!parse_string(key)) return false;
            skip_space();
            if (!consume(':')) return false;
            skip_space();
            // Set before the value is parsed, so that a repeat at any depth inside it is charged
            // to this top-level key.
            if (depth == 1) top_key_ = key;
            if (!parse_value(value, depth)) return false;
            // This may remove the last member, so key and value must not be used after it.
            if (!settle_last_member(members, seen)) return false;
            skip_space();
            if (consume('}')) break;
            if (!consume(',')) return false;
        }
        out = JsonValue(std::move(members));
        return true;
    }

    // Checks the member just parsed at the end of `members` against the earlier ones. False when
    // its key repeats and repeats are not tolerated; a tolerated repeat keeps the later value in
    // the earlier place and spoils the top-level member it stands in.
    bool settle_last_member(JsonValue::Object& members, std::unordered_set<std::string>& seen) {
        const std::string& key = members.back().first;
        bool repeated = false;
        if (members.size() <= kScanLimit) {
            for (std::size_t i = 0; i + 1 < members.size() && !repeated; ++i) repeated = members[i].first == key;
        } else {
            // The 17th member brings in the 16 earlier keys at once. A repeat removed at that
            // point leaves 16 members, so the next one makes 17 again and still comes here, and
            // the set never misses a key.
            if (seen.empty()) {
                for (std::size_t i = 0; i + 1 < members.size(); ++i) seen.insert(members[i].first);
            }
            repeated = !seen.insert(key).second;
        }
        if (!repeated) return true;
        if (!tolerate_repeats_) return false;
        // For {"a":{"b":1,"b":2},"c":3} this records "a", and the inner object ends up as {"b":2}.
        spoiled.insert(top_key_);
        // The search runs from the front and so meets the earlier member first. It must come
        // before pop_back, because key refers into the last member.
        auto earlier = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.first == key; });
        earlier->second = std::move(members.back().second);
        members.pop_back();
        return true;
    }

    bool parse_array(JsonValue& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++at_;
        JsonValue::Array items;
        skip_space();
        if (consume(']')) {
            out = JsonValue(std::move(items));
            return true;
        }
        for (;;) {
            skip_space();
            items.emplace_back();
            // A trailing comma, as in [1,], fails here because no value starts with a closing
            // bracket.
            if (!parse_value(items.back(), depth)) return false;
            skip_space();
            if (consume(']')) break;
            if (!consume(',')) return false;
        }
        out = JsonValue(std::move(items));
        return true;
    }

    // Appends to out, which callers hand in empty. The loop alternates between a run of plain
    // bytes and the one special byte that stopped it: the closing quote, an escape, or the start
    // of a longer UTF-8 sequence.
    bool parse_string(std::string& out) {
        if (!consume('"')) return false;
        for (;;) {
            // Copy the run of plain characters in one go.
            std::size_t run = at_;
            while (run < text_.size() && kPlainInString[static_cast<unsigned char>(text_[run])]) ++run;
            out.append(text_.substr(at_, run - at_));
            at_ = run;
            if (at_ >= text_.size()) return false;
            auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                ++at_;
                return true;
            }
            // Raw control characters, a line break among them, must be written as escapes.
            if (c < 0x20) return false;
            if (c == '\\') {
                if (!parse_escape(out)) return false;
            } else if (!copy_utf8_sequence(out)) {
                return false;
            }
        }
    }

    // Starts on the backslash and leaves the position after the whole escape, which for a
    // surrogate pair is twelve characters.
    bool parse_escape(std::string& out) {
        ++at_;
        if (at_ >= text_.size()) return false;
        char e = text_[at_++];
        switch (e) {
            case '"': out += '"'; return true;
            case '\\': out += '\\'; return true;
            case '/': out += '/'; return true;
            case 'b': out += '\b'; return true;
            case 'f': out += '\f'; return true;
            case 'n': out += '\n'; return true;
            case 'r': out += '\r'; return true;
            case 't': out += '\t'; return true;
            case 'u': break;
            default: return false;
        }
        char32_t code = 0;
        if (!parse_hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a low surrogate cannot come first
        if (code >= 0xD800 && code <= 0xDBFF) {
            char32_t low = 0;
            if (text_.substr(at_, 2) != "\\u") return false;
            at_ += 2;
            if (!parse_hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        append_utf8(out, code);
        return true;
    }

    // Shifts the digits into out, which must be zero at the start: "00e9" gives 0xE9.
    bool parse_hex4(char32_t& out) {
        if (at_ + 4 > text_.size()) return false;
        for (int i = 0; i < 4; ++i) {
            char h = text_[at_++];
            int digit = h >= '0' && h <= '9'   ? h - '0'
                        : h >= 'a' && h <= 'f' ? h - 'a' + 10
                        : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                               : -1;
            if (digit < 0) return false;
            out = (out << 4) | static_cast<char32_t>(digit);
        }
        return true;
    }

    // Writes a code point in one to four bytes, U+00E9 as C3 A9. It does no checking of its own:
    // parse_escape has already ruled out lone surrogates, and a pair cannot exceed 0x10FFFF.
    static void append_utf8(std::string& out, char32_t c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    // One well-formed UTF-8 sequence of two to four bytes (no overlong forms, no surrogates).
    bool copy_utf8_sequence(std::string& out) {
        auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text_[i]); };
        unsigned char b0 = byte(at_);
        // C0 and C1 could only start overlong forms, and F5 upwards would lie beyond U+10FFFF;
        // these and stray continuation bytes get length 0.
        std::size_t length = b0 >= 0xC2 && b0 <= 0xDF ? 2 : b0 >= 0xE0 && b0 <= 0xEF ? 3 : b0 >= 0xF0 && b0 <= 0xF4 ? 4 : 0;
        if (length == 0 || at_ + length > text_.size()) return false;
        for (std::size_t i = 1; i < length; ++i) {
            if ((byte(at_ + i) & 0xC0) != 0x80) return false;
        }
        unsigned char b1 = byte(at_ + 1);
        // The second byte settles the remaining cases: too small after E0 or F0 is overlong, above
        // 9F after ED is a surrogate, above 8F after F4 is beyond U+10FFFF.
        if ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 > 0x9F) || (b0 == 0xF0 && b1 < 0x90) ||
            (b0 == 0xF4 && b1 > 0x8F)) {
            return false;
        }
        out.append(text_.substr(at_, length));
        at_ += length;
        return true;
    }

    // Also the place where a character that starts no value is refused, since parse_value sends
    // everything else here.
    bool parse_number(JsonValue& out) {
        std::size_t start = at_;
        bool negative = consume('-');
        // Nothing may follow a leading zero but a fraction or an exponent: "01" is read as 0, and
        // the leftover "1" is refused by the caller.
        if (consume('0')) {
        } else if (!consume_digits()) {
            return false;
        }
        bool integral = true;
        if (consume('.')) {
            integral = false;
            if (!consume_digits()) return false;
        }
        if (consume('e') || consume('E')) {
            integral = false;
            if (!consume('+')) consume('-');
            if (!consume_digits()) return false;
        }
        std::string_view lexeme = text_.substr(start, at_ - start);
        JsonValue::Number number;
        // A plain whole number is kept in both forms, exact and as a double. If it is too big for
        // the unsigned field, is_unsigned stays false and only the double counts; "-1", "1.0" and
        // "1e3" have no exact form either.
        if (!negative && integral) {
            auto [end, ec] = std::from_chars(lexeme.data(), lexeme.data() + lexeme.size(), number.unsigned_value);
            number.is_unsigned = ec == std::errc{} && end == lexeme.data() + lexeme.size();
        }
        auto [end, ec] = std::from_chars(lexeme.data(), lexeme.data() + lexeme.size(), number.value);
        if (ec == std::errc::result_out_of_range) {
            // "1e400" is refused as too large, while "1e-400" becomes zero and keeps its sign.
            if (!underflows(lexeme)) return false;
            number.value = negative ? -0.0 : 0.0;
        } else if (ec != std::errc{} || !std::isfinite(number.value)) {
            return false;
        }
        out = JsonValue(number);
        return true;
    }

    // A number out of a double's range is too small when its magnitude is below one.
    static bool underflows(std::string_view lexeme) {
        if (lexeme.front() == '-') lexeme.remove_prefix(1);
        auto e = lexeme.find_first_of("eE");
        // There is a character after the 'e', because parse_number has already required a digit
        // there.
        if (e != std::string_view::npos) return lexeme[e + 1] == '-';
        return lexeme.starts_with("0.");
    }

    bool consume_digits() {
        std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
        return at_ > start;
    }

    // Moves on only when the character matches, and gives false at the end of the text, so callers
    // need no bounds check.
    bool consume(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    void skip_space() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t')) {
            ++at_;
        }
    }

    // Only a view: the caller's text must outlive the parser.
    std::string_view text_;
    // Never passes the end of the text; substr would throw if it did.
    std::size_t at_ = 0;
    bool tolerate_repeats_;
    std::string top_key_;
};

}  // namespace

std::optional<JsonValue> parse_strict_json(std::string_view text) { return Parser(text, false).parse_document(); }

std::optional<ArgumentObject> parse_argument_object(std::string_view text) {
    Parser parser(text, true);
    auto value = parser.parse_document();
    // Broken text and a valid value of another kind, such as an array, give the same empty result.
    if (!value || !value->is_object()) return std::nullopt;
    return ArgumentObject{std::move(*value), std::move(parser.spoiled)};
}

}  // namespace ostavel
