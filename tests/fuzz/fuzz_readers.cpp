// Feeds arbitrary bytes to every reader of outside input: the two data files, a command's
// argument object and the text rules. Whatever is accepted must write back and read back as the
// same value, and the strict reader must agree with nlohmann/json wherever its extra rules
// (repeated keys, byte-order mark, depth, numbers beyond a double) do not apply.

#include "app/command_arguments.h"
#include "core/data/settings.h"
#include "core/pins/pin.h"
#include "core/pins/target_path.h"
#include "text/strict_json.h"
#include "text/unicode.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

bool same(const ostavel::JsonValue& ours, const nlohmann::json& theirs) {
    if (ours.is_null()) return theirs.is_null();
    if (ours.is_boolean()) return theirs.is_boolean() && theirs.get<bool>() == ours.as_bool();
    if (ours.is_string()) return theirs.is_string() && theirs.get<std::string>() == ours.as_string();
    if (ours.is_number()) {
        if (!theirs.is_number()) return false;
        if (ours.is_number_unsigned())
            return theirs.is_number_unsigned() && theirs.get<std::uint64_t>() == ours.as_unsigned();
        return theirs.get<double>() == ours.as_double();
    }
    if (ours.is_array()) {
        if (!theirs.is_array() || theirs.size() != ours.as_array().size()) return false;
        for (std::size_t i = 0; i < theirs.size(); ++i) {
            if (!same(ours.as_array()[i], theirs[i])) return false;
        }
        return true;
    }
    if (!theirs.is_object() || theirs.size() != ours.as_object().size()) return false;
    for (const auto& [key, value] : ours.as_object()) {
        auto it = theirs.find(key);
        if (it == theirs.end() || !same(value, *it)) return false;
    }
    return true;
}

// Values whose reading our rules decide differently on purpose.
bool outside_common_ground(const nlohmann::json& value, int depth = 0) {
    if (depth > 200) return true;
    if (value.is_number_float()) return !std::isfinite(value.get<double>()) || value.get<double>() == 0.0;
    if (value.is_object()) return true;  // repeated keys collapse there
    if (value.is_array()) {
        for (const auto& item : value) {
            if (outside_common_ground(item, depth + 1)) return true;
        }
    }
    return false;
}

void check_against_reference(std::string_view text) {
    auto ours = ostavel::parse_strict_json(text);
    auto theirs = nlohmann::json::parse(text, nullptr, false);
    if (ours) {
        require(!theirs.is_discarded() && same(*ours, theirs));
    } else if (!theirs.is_discarded() && !text.starts_with("\xEF\xBB\xBF") &&
               text.find('\0') == std::string_view::npos) {  // nlohmann/json ends the text at a NUL byte
        require(outside_common_ground(theirs));
    }
}

template <class Read, class Render>
void check_round_trip(std::string_view text, Read read, Render render) {
    auto value = read(text);
    if (!value) return;
    for (auto style : {ostavel::JsonStyle::pretty, ostavel::JsonStyle::compact}) {
        require(read(render(*value, style)) == value);
    }
}

// The pins file is read straight into pins; reading it through the tree must give the same.
void check_pins_against_tree(std::string_view text) {
    std::optional<std::vector<ostavel::Pin>> through_tree;
    if (auto value = ostavel::parse_strict_json(text); value && value->is_array()) {
        through_tree.emplace();
        for (const auto& element : value->as_array()) {
            auto pin = ostavel::pin_from_json(element);
            if (!pin) {
                through_tree.reset();
                break;
            }
            through_tree->push_back(std::move(*pin));
        }
    }
    require(ostavel::pins_from_text(text) == through_tree);
}

void check_arguments(std::string_view text) {
    ostavel::CommandArguments args("fuzz", ostavel::parse_argument_object(text));
    (void)args.text("target");
    (void)args.boolean("expanded");
    (void)args.texts("ids");
    (void)args.pin("pin");
    (void)args.settings("settings");
    if (args.failed()) require(args.error().starts_with("invalid args"));
}

void check_text_rules(std::string_view text) {
    (void)ostavel::to_lower(text);
    std::string_view trimmed = ostavel::trim_target(text);
    require(trimmed.size() <= text.size());
    if (auto name = ostavel::file_name(trimmed)) (void)ostavel::extension(*name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    check_against_reference(text);
    check_pins_against_tree(text);
    check_round_trip(text, ostavel::pins_from_text, [](const std::vector<ostavel::Pin>& p, ostavel::JsonStyle s) {
        return ostavel::render_pins(p, s);
    });
    check_round_trip(text, ostavel::settings_from_text,
                     [](const ostavel::Settings& v, ostavel::JsonStyle s) { return ostavel::render_settings(v, s); });
    check_arguments(text);
    check_text_rules(text);
    return 0;
}
