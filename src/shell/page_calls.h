#pragma once
// The page's calls as the dock program takes them: each host's bridge hands them on through this.

#include "app/desktop_host.h"
#include "shell/page_bridge.h"

#include <utility>

namespace ostavel {

// A bridge handler that hands each call to `handler`, which the host holds and sets once the
// dock window is made (before any call can arrive).
inline PageBridge::CommandHandler page_calls_to(const PageCallHandler& handler) {
    return [&handler](BridgeCall call, PageBridge::Reply reply) {
        handler(std::move(call.cmd), ArgumentObject{std::move(call.args), {}},
                [reply](CommandReply answer) { reply(answer.ok, std::move(answer.payload)); });
    };
}

}  // namespace ostavel
