#pragma once
// The one JSON reader for data files and command arguments. It is stricter than JSON itself:
// a repeated key, a byte-order mark or anything but white space after the value is refused,
// because the stored files must mean one thing only. Numbers that no double can hold are refused
// too, since nothing could write them back.

#include "text/json_value.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace ostavel {

// The value of one JSON text, or nothing when the text breaks any of the rules above.
std::optional<JsonValue> parse_strict_json(std::string_view text);

// A command's argument object. A repeated key does not spoil the whole call: it spoils only the
// argument it occurs in, so that the error can name that argument.
struct ArgumentObject {
    JsonValue members;                   // an object
    std::set<std::string> spoiled_keys;  // top-level keys that hold or are a repeated key
};

// The argument object of one call, or nothing when the text is not a JSON object.
std::optional<ArgumentObject> parse_argument_object(std::string_view text);

// Reads one JSON text in order under the rules above, for a reader that fills its records
// straight from the text instead of building a tree first (a long list reads several times
// faster). The first refusal sticks: every later call answers false.
class StrictJsonReader {
public:
    enum class RepeatedKeys { refuse, spoil };
    explicit StrictJsonReader(std::string_view text, RepeatedKeys repeats = RepeatedKeys::refuse);

    // Opens the array or object that comes next; false when something else comes.
    bool enter_array();
    bool enter_object();
    // Steps to the next element of the innermost open array; false at its end, which closes it.
    bool next_element();
    // The key of the next member of the innermost open object; false at its end, which closes
    // it. A key the object already has is refused (or, with `spoil`, spoils its top-level member).
    bool next_member(std::string& key);
    // The string that comes next; anything else is refused.
    bool read_string(std::string& out);
    // Steps over a null when one comes next; false otherwise, which is no refusal.
    bool skip_null();
    // Whatever value comes next, whole.
    bool read_value(JsonValue& out);
    // Nothing refused, every array and object closed, one value read and only white space after.
    bool finish();
    bool refused() const { return refused_; }
    // With `spoil`: the top-level keys whose members hold or are a repeated key.
    const std::set<std::string>& spoiled_keys() const { return spoiled_; }

private:
    struct OpenContainer {
        bool is_object = false;
        bool has_items = false;
        std::vector<std::string> keys;          // an object's keys, while it is small
        std::unordered_set<std::string> index;  // its keys once it outgrows a scan
    };

    bool refuse();
    bool begin_value();
    bool enter(bool is_object, char opening);
    bool next_item();
    bool open_member(std::string& key, bool& repeated);
    bool read_object(JsonValue& out);
    bool read_array(JsonValue& out);
    bool read_word(std::string_view word, JsonValue& out, JsonValue value);
    bool parse_string(std::string& out);
    bool parse_escape(std::string& out);
    bool parse_hex4(char32_t& out);
    bool copy_utf8_sequence(std::string& out);
    bool read_number(JsonValue& out);
    bool consume_digits();
    bool consume(char c);
    void skip_space();

    std::string_view text_;
    std::size_t at_ = 0;
    RepeatedKeys repeats_;
    bool refused_ = false;
    bool began_ = false;
    std::vector<OpenContainer> open_;  // kept between containers, so their key lists are reused
    std::size_t depth_ = 0;            // how many of `open_` are open
    std::string top_key_;
    std::set<std::string> spoiled_;
};

}  // namespace ostavel
