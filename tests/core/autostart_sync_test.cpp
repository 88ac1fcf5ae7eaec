// Keeping the start-with-login registration in line with the setting at start-up.

#include "core/data/autostart_sync.h"
#include "fake_ports.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

// Switched on, the entry is written again without asking whether it exists, so an entry made from
// elsewhere is replaced too. Switched off, the question comes first and disable follows only on a
// yes.
TEST(ResyncAutostart, OnRegistersAgainOffUnregistersAnEnabledEntry) {
    struct Case {
        const char* why;
        bool autostart, registered;
        std::optional<std::string> question_error;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"on, not registered", true, false, std::nullopt, {"enable"}},
        {"on, registered (maybe from elsewhere)", true, true, std::nullopt, {"enable"}},
        {"on, the question would fail", true, false, "denied", {"enable"}},
        {"off, enabled", false, true, std::nullopt, {"is_enabled", "disable"}},
        {"off, not registered or disabled", false, false, std::nullopt, {"is_enabled"}},
        {"off, the question fails", false, true, "denied", {"is_enabled"}},
    };
    for (const auto& c : cases) {
        testing::FakeAutostart facility;
        facility.registered = c.registered;
        facility.question_error = c.question_error;
        ::testing::internal::CaptureStderr();
        resync_autostart(facility, c.autostart);
        // A failed question is silent, unlike a failed change.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.why;
        EXPECT_EQ(facility.calls, c.calls) << c.why;
        // In the last row this gives false || (true && "denied" is set), so the entry stays
        // registered: without an answer nothing is removed. In the row before the two "off"
        // failures it would be false || (true && unset), which is removal.
        EXPECT_EQ(facility.registered, c.autostart || (c.registered && c.question_error)) << c.why;
    }
}

TEST(ResyncAutostart, AFailedChangeIsOneLineOnStandardError) {
    for (bool autostart : {true, false}) {
        testing::FakeAutostart facility;
        // With autostart off, an unregistered entry would end the work after the question, and
        // disable would have no chance to fail.
        facility.registered = true;
        facility.change_error = "Access is denied. (os error 5)";
        ::testing::internal::CaptureStderr();
        resync_autostart(facility, autostart);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "[ostavel] autostart path resync failed: Access is denied. (os error 5)\n");
    }
}

}  // namespace
}  // namespace ostavel
