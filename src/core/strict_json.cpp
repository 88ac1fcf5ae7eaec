#include "core/strict_json.h"

#include <cmath>
#include <vector>

namespace ostavel {
namespace {

// Deeper values than this are refused: no record of ours comes near it, and it keeps the
// recursive parts of the JSON library far from the stack's end.
constexpr std::size_t kMaxDepth = 256;

class StrictBuilder {
public:
    explicit StrictBuilder(bool tolerate_repeats) : tolerate_repeats_(tolerate_repeats) {}

    bool null() { return add(nullptr); }
    bool boolean(bool v) { return add(v); }
    bool number_integer(JsonValue::number_integer_t v) { return add(v); }
    bool number_unsigned(JsonValue::number_unsigned_t v) { return add(v); }
    // A number too large for a double is refused rather than stored as infinity, which no
    // writer could put back into JSON.
    bool number_float(JsonValue::number_float_t v, const std::string&) { return std::isfinite(v) && add(v); }
    bool string(JsonValue::string_t& v) { return add(std::move(v)); }
    bool binary(JsonValue::binary_t&) { return false; }

    bool start_object(std::size_t) { return open(JsonValue::object()); }
    bool start_array(std::size_t) { return open(JsonValue::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(JsonValue::string_t& name) {
        JsonValue& object = *stack_.back();
        if (stack_.size() == 1) top_key_ = name;
        if (object.contains(name)) {
            if (!tolerate_repeats_) return false;
            spoiled_.insert(top_key_);
            key_ = name;
            object.erase(name);  // the later value takes its place; the key is spoiled either way
            return true;
        }
        key_ = std::move(name);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    JsonValue result;
    std::set<std::string> spoiled_;

private:
    template <class V>
    JsonValue* place(V&& v) {
        if (stack_.empty()) {
            result = JsonValue(std::forward<V>(v));
            return &result;
        }
        JsonValue& parent = *stack_.back();
        if (parent.is_array()) {
            parent.push_back(JsonValue(std::forward<V>(v)));
            return &parent.back();
        }
        JsonValue& slot = parent[key_];
        slot = JsonValue(std::forward<V>(v));
        return &slot;
    }
    template <class V>
    bool add(V&& v) {
        place(std::forward<V>(v));
        return true;
    }
    bool open(JsonValue container) {
        if (stack_.size() >= kMaxDepth) return false;
        stack_.push_back(place(std::move(container)));
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }

    bool tolerate_repeats_;
    std::vector<JsonValue*> stack_;
    std::string key_;
    std::string top_key_;
};

bool starts_with_bom(std::string_view text) { return text.substr(0, 3) == "\xEF\xBB\xBF"; }

std::optional<StrictBuilder> run(std::string_view text, bool tolerate_repeats) {
    if (starts_with_bom(text)) return std::nullopt;
    StrictBuilder builder(tolerate_repeats);
    if (!JsonValue::sax_parse(text, &builder, JsonValue::input_format_t::json, true)) return std::nullopt;
    return builder;
}

}  // namespace

std::optional<JsonValue> parse_strict_json(std::string_view text) {
    auto built = run(text, false);
    if (!built) return std::nullopt;
    return std::move(built->result);
}

std::optional<ArgumentObject> parse_argument_object(std::string_view text) {
    auto built = run(text, true);
    if (!built || !built->result.is_object()) return std::nullopt;
    return ArgumentObject{std::move(built->result), std::move(built->spoiled_)};
}

}  // namespace ostavel
