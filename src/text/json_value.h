#pragma once
// A parsed JSON value, as small as the readers of this program need: object members keep their
// order, and a number remembers whether it was written as a plain unsigned integer.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ostavel {

class JsonValue {
public:
    struct Number {
        double value = 0;
        bool is_unsigned = false;  // digits only, no sign, fraction or exponent, within 64 bits
        std::uint64_t unsigned_value = 0;
    };
    using Array = std::vector<JsonValue>;
    using Member = std::pair<std::string, JsonValue>;
    using Object = std::vector<Member>;

    JsonValue() = default;
    explicit JsonValue(bool v) : data_(v) {}
    explicit JsonValue(Number v) : data_(v) {}
    explicit JsonValue(std::string v) : data_(std::move(v)) {}
    explicit JsonValue(Array v) : data_(std::move(v)) {}
    explicit JsonValue(Object v) : data_(std::move(v)) {}

    bool is_null() const { return std::holds_alternative<std::monostate>(data_); }
    bool is_boolean() const { return std::holds_alternative<bool>(data_); }
    bool is_number() const { return std::holds_alternative<Number>(data_); }
    bool is_number_unsigned() const { return is_number() && std::get<Number>(data_).is_unsigned; }
    bool is_string() const { return std::holds_alternative<std::string>(data_); }
    bool is_array() const { return std::holds_alternative<Array>(data_); }
    bool is_object() const { return std::holds_alternative<Object>(data_); }

    // Each accessor requires the matching is_…() to hold.
    bool as_bool() const { return std::get<bool>(data_); }
    double as_double() const { return std::get<Number>(data_).value; }
    std::uint64_t as_unsigned() const { return std::get<Number>(data_).unsigned_value; }
    const std::string& as_string() const { return std::get<std::string>(data_); }
    const Array& as_array() const { return std::get<Array>(data_); }
    Array& as_array() { return std::get<Array>(data_); }
    const Object& as_object() const { return std::get<Object>(data_); }
    Object& as_object() { return std::get<Object>(data_); }

    std::string& as_string() { return std::get<std::string>(data_); }

    // The member of an object with this key, or null when there is none (or this is no object).
    const JsonValue* find(std::string_view key) const {
        if (!is_object()) return nullptr;
        for (const auto& [name, value] : as_object()) {
            if (name == key) return &value;
        }
        return nullptr;
    }
    JsonValue* find(std::string_view key) { return const_cast<JsonValue*>(std::as_const(*this).find(key)); }

private:
    std::variant<std::monostate, bool, Number, std::string, Array, Object> data_;
};

}  // namespace ostavel
