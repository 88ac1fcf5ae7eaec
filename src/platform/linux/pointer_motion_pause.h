#pragma once
// The edge watcher's pauses on X11: cut short when the pointer moves (XInput 2 raw motion), so
// that the dwell at an edge starts when the cursor arrives rather than up to a pause later,
// while a still pointer costs nothing between the ticks.

#include "core/edge_watcher.h"

#include <chrono>
#include <memory>

struct _XDisplay;

namespace ostavel {

class PointerMotionPause final : public PauseWaiter {
public:
    // Nothing when the display or XInput 2 is not there; the watcher then sleeps its pauses.
    static std::unique_ptr<PointerMotionPause> open(const char* display_name);
    ~PointerMotionPause() override;
    PointerMotionPause(const PointerMotionPause&) = delete;
    PointerMotionPause& operator=(const PointerMotionPause&) = delete;

    void wait(std::chrono::milliseconds pause, std::stop_token stop) override;

private:
    PointerMotionPause(_XDisplay* display, int wake_read, int wake_write);

    _XDisplay* display_;
    int wake_read_;  // a stop request writes here to end a wait at once
    int wake_write_;
    std::chrono::steady_clock::time_point last_return_{};
};

}  // namespace ostavel
