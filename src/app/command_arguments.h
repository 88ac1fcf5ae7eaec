#pragma once
// Converting a call's JSON arguments to the types a command body takes. The first argument that
// is missing or ill-typed becomes the call's error, naming the command and the key, and the
// body does not run.

#include "core/data/settings.h"
#include "core/pins/pin.h"
#include "text/result.h"
#include "text/strict_json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostavel {

// A command's named argument, declared once: the body reads it by `key`, and the command line's
// help shows it as {"key": form} with `example` as a value (a JSON text).
struct CommandArgument {
    std::string_view key;
    std::string_view form;
    std::string_view example;
};

class CommandArguments {
public:
    // `object` is the call's argument object as read from the page's message; nothing when the
    // arguments were not a JSON object.
    CommandArguments(std::string_view command, std::optional<ArgumentObject> object);

    // Each getter answers nothing once any argument has failed.
    std::optional<std::string> text(std::string_view key);
    std::optional<bool> boolean(std::string_view key);
    std::optional<std::vector<std::string>> texts(std::string_view key);
    std::optional<Pin> pin(std::string_view key);
    // A whole record: the keys left out take their defaults.
    std::optional<Settings> settings(std::string_view key);

    bool failed() const { return error_.has_value(); }
    const std::string& error() const { return *error_; }

private:
    const JsonValue* member(std::string_view key);
    void fail(std::string_view key, std::string_view reason);

    std::string command_;
    std::optional<ArgumentObject> object_;
    std::optional<std::string> error_;
};

// A setting's key with the values it may take, worded for people: "top", "left" or "right".
struct SettingValues {
    std::string_view key;
    std::string values;
};

// Every setting, in the contract's order.
std::vector<SettingValues> setting_values();

// `base` with the settings that `given` (an object) names put over it, each read by the
// settings' reading rules; other keys are ignored. The error names the first key whose value
// breaks them, with the values it may take.
Result<Settings> settings_over(Settings base, const JsonValue& given);

}  // namespace ostavel
