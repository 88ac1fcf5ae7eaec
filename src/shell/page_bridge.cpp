/*
 * Screens each message the page posts, reads it into a call and routes that call to the picker, to
 * the drop's paths or to the host's command handler. Each route gets a reply that runs a script
 * back in the page, and events leave through the same engine. Nothing flows either way until
 * attach has stored the engine pointer.
 */
#include "shell/page_bridge.h"

#include "text/json_text.h"

namespace ostavel {

PageBridge::PageBridge(EmbeddedOrigin origin, CommandHandler commands)
    : origin_(origin), commands_(std::move(commands)) {}

void PageBridge::attach(PageEngine& engine, Picker picker) {
    // Stored before engine_, since a non-null engine_ is what lets receive go on to call picker_.
    picker_ = std::move(picker);
    engine_ = &engine;
}

void PageBridge::receive(std::string_view source, std::string_view text, std::vector<std::string> files) {
    PageEngine* engine = engine_;
    if (engine == nullptr || !bridge_serves_page(source, origin_, kDevelopmentBuild)) return;
    auto call = read_bridge_call(text);
    if (!call) return;

    std::uint64_t id = call->id;
    // Captures the engine and id by value, so the reply may outlive this call; the engine must
    // still exist when it runs.
    Reply reply = [engine, id](bool ok, std::string payload) { engine->run_script(reply_script(id, ok, payload)); };
    if (call->cmd == kPickerCommand) {
        picker_(call->args, std::move(reply));
    } else if (call->cmd == kDropPathsCommand) {
        // The page names no path of its own here: only what the engine says it was handed.
        for (auto& path : files) path = json_quote(path);
        reply(true, json_array(files, JsonStyle::compact));
    } else {
        commands_(std::move(*call), std::move(reply));
    }
}

void PageBridge::emit(std::string_view event, std::string_view json_payload) {
    if (PageEngine* engine = engine_) engine->run_script(event_script(event, json_payload));
}

}  // namespace ostavel
