#include "app/command_arguments.h"

namespace ostavel {

CommandArguments::CommandArguments(std::string_view command, std::optional<ArgumentObject> object)
    : command_(command), object_(std::move(object)) {
    if (!object_) error_ = "invalid args for command `" + command_ + "`: expected a JSON object";
}

const JsonValue* CommandArguments::member(std::string_view key) {
    if (failed()) return nullptr;
    std::string name(key);
    if (object_->spoiled_keys.count(name) != 0) {
        fail(key, "repeated key");
        return nullptr;
    }
    const JsonValue* value = object_->members.find(name);
    if (value == nullptr) fail(key, "missing required key " + name);
    return value;
}

void CommandArguments::fail(std::string_view key, std::string_view reason) {
    error_ = "invalid args `" + std::string(key) + "` for command `" + command_ + "`: " + std::string(reason);
}

std::optional<std::string> CommandArguments::text(std::string_view key) {
    const JsonValue* value = member(key);
    if (value == nullptr) return std::nullopt;
    if (!value->is_string()) {
        fail(key, "expected a string");
        return std::nullopt;
    }
    return value->as_string();
}

std::optional<bool> CommandArguments::boolean(std::string_view key) {
    const JsonValue* value = member(key);
    if (value == nullptr) return std::nullopt;
    if (!value->is_boolean()) {
        fail(key, "expected a boolean");
        return std::nullopt;
    }
    return value->as_bool();
}

std::optional<std::vector<std::string>> CommandArguments::texts(std::string_view key) {
    const JsonValue* value = member(key);
    if (value == nullptr) return std::nullopt;
    std::vector<std::string> out;
    bool all_strings = value->is_array();
    if (all_strings) {
        for (const auto& element : value->as_array()) {
            if (!element.is_string()) {
                all_strings = false;
                break;
            }
            out.push_back(element.as_string());
        }
    }
    if (!all_strings) {
        fail(key, "expected an array of strings");
        return std::nullopt;
    }
    return out;
}

std::optional<Pin> CommandArguments::pin(std::string_view key) {
    const JsonValue* value = member(key);
    if (value == nullptr) return std::nullopt;
    auto pin = pin_from_json(*value);
    if (!pin) fail(key, "expected a pin object");
    return pin;
}

std::optional<Settings> CommandArguments::settings(std::string_view key) {
    const JsonValue* value = member(key);
    if (value == nullptr) return std::nullopt;
    auto settings = settings_from_json(*value);
    if (!settings) fail(key, "expected a settings object");
    return settings;
}

}  // namespace ostavel
