/*
 * Walks the text once from left to right with a single position, either filling a JsonValue tree
 * or handing elements and members to a caller one by one. Both ways share the same stack of open
 * containers, which checks commas, brackets and repeated keys. The low-level parsers just answer
 * false; the value and member readers turn that into the sticky refusal. A false from the stepping
 * methods can mean the container's end or a refusal, so callers must tell them apart with
 * refused() or a closing finish().
 */
#include "text/strict_json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace ostavel {
namespace {

// Deeper values are refused: no record of ours comes near it, and it bounds the recursion.
constexpr std::size_t kMaxDepth = 256;
// Objects up to this size are checked for repeated keys by a plain scan.
constexpr std::size_t kScanLimit = 16;

// Bytes that stand for themselves inside a string: printable ASCII but the quote and backslash.
constexpr auto kPlainInString = [] {
    // Bytes from 0x80 up stay false, which sends them to copy_utf8_sequence() for checking.
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// Expects a code point that is no surrogate; parse_escape() sees to that. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void append_utf8(std::string& out, char32_t c) {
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

// A number out of a double's range is too small when its magnitude is below one.
bool underflows(std::string_view lexeme) {
    if (lexeme.front() == '-') lexeme.remove_prefix(1);
    auto e = lexeme.find_first_of("eE");
    if (e != std::string_view::npos) return lexeme[e + 1] == '-';
    return lexeme.starts_with("0.");
}

}  // namespace

std::optional<JsonValue> parse_strict_json(std::string_view text) {
    StrictJsonReader reader(text);
    JsonValue value;
    if (!reader.read_value(value) || !reader.finish()) return std::nullopt;
    return value;
}

// A call with spoiled keys still yields its tree, so the caller has to look at `spoiled_keys`
// before using an argument.
std::optional<ArgumentObject> parse_argument_object(std::string_view text) {
    StrictJsonReader reader(text, StrictJsonReader::RepeatedKeys::spoil);
    JsonValue value;
    if (!reader.read_value(value) || !reader.finish() || !value.is_object()) return std::nullopt;
    return ArgumentObject{std::move(value), reader.spoiled_keys()};
}

StrictJsonReader::StrictJsonReader(std::string_view text, RepeatedKeys repeats) : text_(text), repeats_(repeats) {
    // Refusing here is enough, since the reading calls check `refused_` before they touch the
    // text.
    if (text_.starts_with("\xEF\xBB\xBF")) refused_ = true;
}

bool StrictJsonReader::refuse() {
    refused_ = true;
    return false;
}

// Where a value starts: nothing refused so far, and at the top level only one value.
bool StrictJsonReader::begin_value() {
    // Call this once per value: at the top level a second call for the same value would count as a
    // second value and be refused.
    if (refused_) return false;
    if (depth_ == 0) {
        if (began_) return refuse();
        began_ = true;
    }
    skip_space();
    return true;
}

bool StrictJsonReader::enter(bool is_object, char opening) {
    if (depth_ == kMaxDepth || !consume(opening)) return refuse();
    // Slots outlive their containers, so one is added only when the nesting reaches a new depth.
    // The resets below clear what an earlier container at this depth left behind.
    if (open_.size() == depth_) open_.emplace_back();
    OpenContainer& container = open_[depth_++];
    container.is_object = is_object;
    container.has_items = false;
    container.keys.clear();
    container.index.clear();
    return true;
}

bool StrictJsonReader::enter_array() { return begin_value() && enter(false, '['); }
bool StrictJsonReader::enter_object() { return begin_value() && enter(true, '{'); }

// Past the comma before the next item; false at the closing bracket, or on a refusal.
bool StrictJsonReader::next_item() {
    if (refused_ || depth_ == 0) return refuse();
    OpenContainer& container = open_[depth_ - 1];
    skip_space();
    // The bracket is tested before the comma, so after a comma an item must follow: in `[1,]` the
    // comma is taken here and the value reader then refuses the bracket.
    if (consume(container.is_object ? '}' : ']')) {
        --depth_;
        return false;
    }
    if (container.has_items && !consume(',')) return refuse();
    container.has_items = true;
    return true;
}

bool StrictJsonReader::next_element() {
    if (depth_ == 0 || open_[depth_ - 1].is_object) return refuse();
    return next_item();
}

// On success the position is just past the colon, and the caller must read or skip the value
// before it steps on.
bool StrictJsonReader::open_member(std::string& key, bool& repeated) {
    if (depth_ == 0 || !open_[depth_ - 1].is_object) return refuse();
    if (!next_item()) return false;
    skip_space();
    key.clear();
    if (!parse_string(key)) return refuse();
    skip_space();
    if (!consume(':')) return refuse();
    // Remembered at the outermost level only, so a repeat further down is charged to the argument
    // around it: `{"a":{"b":1,"b":2}}` spoils `a`.
    if (depth_ == 1 && repeats_ == RepeatedKeys::spoil) top_key_ = key;
    OpenContainer& container = open_[depth_ - 1];
    if (container.keys.size() < kScanLimit) {
        repeated = std::find(container.keys.begin(), container.keys.end(), key) != container.keys.end();
        if (!repeated) container.keys.push_back(key);
    } else {
        // Runs once per large object: with 16 keys listed, the next member copies them into the
        // index. From then on new keys go to the index alone.
        if (container.index.empty()) container.index.insert(container.keys.begin(), container.keys.end());
        repeated = !container.index.insert(key).second;
    }
    if (repeated) {
        if (repeats_ == RepeatedKeys::refuse) return refuse();
        spoiled_.insert(top_key_);
    }
    return true;
}

// The repeat flag can be dropped: under `refuse` a repeat has already answered false, and under
// `spoil` it shows in spoiled_keys().
bool StrictJsonReader::next_member(std::string& key) {
    bool repeated = false;
    return open_member(key, repeated);
}

bool StrictJsonReader::read_string(std::string& out) {
    if (!begin_value()) return false;
    return parse_string(out) || refuse();
}

bool StrictJsonReader::skip_null() {
    if (refused_) return false;
    skip_space();
    // The word is compared before begin_value() marks the top-level value as begun, so after a
    // false the caller can still read what is there.
    if (text_.substr(at_, 4) != "null" || !begin_value()) return false;
    at_ += 4;
    return true;
}

// `out` is assigned only on success. Nested containers come back here through read_object() and
// read_array(), with enter() bounding the depth.
bool StrictJsonReader::read_value(JsonValue& out) {
    if (!begin_value()) return false;
    if (at_ >= text_.size()) return refuse();
    switch (text_[at_]) {
        case '{':
            return read_object(out);
        case '[':
            return read_array(out);
        case '"': {
            std::string text;
            if (!parse_string(text)) return refuse();
            out = JsonValue(std::move(text));
            return true;
        }
        case 't':
            return read_word("true", out, JsonValue(true)) || refuse();
        case 'f':
            return read_word("false", out, JsonValue(false)) || refuse();
        case 'n':
            return read_word("null", out, JsonValue()) || refuse();
        default:
            return read_number(out) || refuse();
    }
}

bool StrictJsonReader::finish() {
    if (refused_ || depth_ != 0 || !began_) return false;
    skip_space();
    return at_ == text_.size();
}

bool StrictJsonReader::read_object(JsonValue& out) {
    // Uses enter() and not enter_object(), because read_value() has already called begin_value()
    // for this value.
    if (!enter(true, '{')) return false;
    JsonValue::Object members;
    std::string key;
    bool repeated = false;
    while (open_member(key, repeated)) {
        // A repeat (tolerated only when it spoils) keeps the later value in the earlier place.
        bool is_repeat = repeated;
        JsonValue value;
        if (!read_value(value)) return false;
        if (is_repeat) {
            // The search always finds its member, since a key counts as repeated only after an
            // earlier pass stored it. `{"a":1,"b":2,"a":3}` gives a=3, b=2.
            std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.first == key; })->second =
                std::move(value);
        } else {
            // The moved-from key may be reused, as open_member() clears it before reading the next
            // one.
            members.emplace_back(std::move(key), std::move(value));
        }
    }
    // The loop also ends on a refusal; only a proper closing brace may yield an object.
    if (refused_) return false;
    out = JsonValue(std::move(members));
    return true;
}

bool StrictJsonReader::read_array(JsonValue& out) {
    if (!enter(false, '[')) return false;
    JsonValue::Array items;
    while (next_element()) {
        items.emplace_back();
        if (!read_value(items.back())) return false;
    }
    if (refused_) return false;
    out = JsonValue(std::move(items));
    return true;
}

bool StrictJsonReader::read_word(std::string_view word, JsonValue& out, JsonValue value) {
    // What follows the word is not checked here: in `truex` the `x` is refused by the next step or
    // by finish().
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    out = std::move(value);
    return true;
}

// Appends without clearing `out`, which is why open_member() empties the key first.
bool StrictJsonReader::parse_string(std::string& out) {
    if (!consume('"')) return false;
    bool reserved = false;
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
        // Control characters are accepted only in escaped form.
        if (c < 0x20) return false;
        // A string read in pieces (a Windows path has an escape between every two names) grows
        // once: the next quote bounds what is left of it, unless that quote is escaped too.
        if (!reserved) {
            reserved = true;
            if (auto quote = text_.find('"', at_); quote != std::string_view::npos)
                out.reserve(out.size() + quote - at_);
        }
        if (c == '\\') {
            if (!parse_escape(out)) return false;
        } else if (!copy_utf8_sequence(out)) {
            return false;
        }
    }
}

bool StrictJsonReader::parse_escape(std::string& out) {
    ++at_;
    if (at_ >= text_.size()) return false;
    char e = text_[at_++];
    switch (e) {
        case '"':
            out += '"';
            return true;
        case '\\':
            out += '\\';
            return true;
        case '/':
            out += '/';
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return false;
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

bool StrictJsonReader::parse_hex4(char32_t& out) {
    if (at_ + 4 > text_.size()) return false;
    for (int i = 0; i < 4; ++i) {
        char h = text_[at_++];
        int digit = h >= '0' && h <= '9'   ? h - '0'
                    : h >= 'a' && h <= 'f' ? h - 'a' + 10
                    : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                           : -1;
        if (digit < 0) return false;
        // Shifts into what `out` already holds, so callers must pass zero.
        out = (out << 4) | static_cast<char32_t>(digit);
    }
    return true;
}

// One well-formed UTF-8 sequence of two to four bytes (no overlong forms, no surrogates).
bool StrictJsonReader::copy_utf8_sequence(std::string& out) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text_[i]); };
    unsigned char b0 = byte(at_);
    // C0 and C1 could only start overlong forms, and F5 and above would pass U+10FFFF, so they get
    // length 0, as do stray continuation bytes.
    std::size_t length = b0 >= 0xC2 && b0 <= 0xDF ? 2 : b0 >= 0xE0 && b0 <= 0xEF ? 3 : b0 >= 0xF0 && b0 <= 0xF4 ? 4 : 0;
    if (length == 0 || at_ + length > text_.size()) return false;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at_ + i) & 0xC0) != 0x80) return false;
    }
    unsigned char b1 = byte(at_ + 1);
    // These four lead bytes allow a narrower second byte. E0 and F0 would otherwise admit overlong
    // forms, ED the surrogates (ED A0 80 is U+D800), and F4 values above U+10FFFF.
    if ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 > 0x9F) || (b0 == 0xF0 && b1 < 0x90) ||
        (b0 == 0xF4 && b1 > 0x8F)) {
        return false;
    }
    out.append(text_.substr(at_, length));
    at_ += length;
    return true;
}

bool StrictJsonReader::read_number(JsonValue& out) {
    std::size_t start = at_;
    bool negative = consume('-');
    // A leading zero stands alone: `01` stops after the 0, and the leftover 1 is refused by
    // whatever reads next.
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
        // Takes at most one sign, since the minus is tried only when there was no plus.
        if (!consume('+')) consume('-');
        if (!consume_digits()) return false;
    }
    std::string_view lexeme = text_.substr(start, at_ - start);
    JsonValue::Number number;
    if (!negative && integral) {
        auto [end, ec] = std::from_chars(lexeme.data(), lexeme.data() + lexeme.size(), number.unsigned_value);
        // 18446744073709551615 still fits; one more overflows and leaves the flag false, while the
        // double below is filled in either case.
        number.is_unsigned = ec == std::errc{} && end == lexeme.data() + lexeme.size();
    }
    auto [end, ec] = std::from_chars(lexeme.data(), lexeme.data() + lexeme.size(), number.value);
    // from_chars reports too large and too small with the same code. 1e400 is refused, while
    // -1e-400 becomes -0.0 and keeps its sign.
    if (ec == std::errc::result_out_of_range) {
        if (!underflows(lexeme)) return false;
        number.value = negative ? -0.0 : 0.0;
    } else if (ec != std::errc{} || !std::isfinite(number.value)) {
        return false;
    }
    out = JsonValue(number);
    return true;
}

bool StrictJsonReader::consume_digits() {
    std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    // At least one digit is required, which is what refuses `1.` and `1e`.
    return at_ > start;
}

bool StrictJsonReader::consume(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
        ++at_;
        return true;
    }
    return false;
}

void StrictJsonReader::skip_space() {
    // Exactly the four characters JSON allows; isspace() would also take vertical tab and form
    // feed.
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t')) {
        ++at_;
    }
}

}  // namespace ostavel
