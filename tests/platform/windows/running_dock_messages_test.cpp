// ostavel.exe running, reached as any program on the desktop can reach it: messages posted to
// its message windows and oversized requests on its instance channel end nothing, and the dock
// still answers afterwards.

#include "built_program.h"
#include "child_process.h"
#include "core/shell_config.h"
#include "platform/win32/instance_window.h"
#include "scoped_environment.h"
#include "app/instance_message.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <thread>

namespace ostavel {
namespace {

using namespace std::chrono_literals;

class RunningDock : public ::testing::Test {
protected:
    void SetUp() override {
        dock_ = std::make_unique<testing::ChildProcess>(testing::built_program(OSTAVEL_DOCK_PATH));
        ASSERT_NE(dock_->pid(), 0u) << "ostavel.exe did not start";
        // It answers "still starting" until its tray icon is up.
        auto give_up = std::chrono::steady_clock::now() + 30s;
        while (!answers() && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(200ms);
        ASSERT_TRUE(answers()) << "the dock never answered a command";
    }

    bool alive() const { return WaitForSingleObject(dock_->handle(), 0) == WAIT_TIMEOUT; }

    // A command through the instance channel, as ostavel-cmd sends one, is run and answered.
    static ::testing::AssertionResult answers() {
        auto reply = exchange_with_instance(kAppIdentity.identifier,
                                            render_instance_request({false, "settings_get", "{}"}), 2s, 5s);
        if (!reply.ok()) return ::testing::AssertionFailure() << reply.error();
        auto read = read_instance_reply(reply.value());
        if (!read || !read->ok) return ::testing::AssertionFailure() << "the reply: " << reply.value();
        return ::testing::AssertionSuccess();
    }

    // `text` sent to the dock's instance window as one request, without a window for the reply;
    // true when the dock took it.
    bool send_to_instance_window(const std::string& text, std::chrono::milliseconds patience) const {
        HWND window = window_of_class(instance_window_class(kAppIdentity.identifier));
        EXPECT_NE(window, nullptr) << "the dock has no instance window";
        return window != nullptr && send_instance_text(window, nullptr, kInstanceRequestData, text, patience);
    }

    // The dock's message-only window of this class.
    HWND window_of_class(const std::wstring& class_name) const {
        HWND window = nullptr;
        while ((window = FindWindowExW(HWND_MESSAGE, window, class_name.c_str(), nullptr)) != nullptr) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == dock_->pid()) return window;
        }
        return nullptr;
    }

    testing::TempFolder temp_;
    testing::ScopedEnvironment appdata_{L"APPDATA", (temp_.path() / "Roaming").native()};
    std::unique_ptr<testing::ChildProcess> dock_;
};

TEST_F(RunningDock, OutlivesForeignMessagesPostedToItsWindows) {
    struct Case {
        const char* window;
        std::wstring class_name;
        LPARAM lparam;
    };
    const Case cases[] = {
        {"the instance window", instance_window_class(kAppIdentity.identifier), 0x1244},
        {"the instance window", instance_window_class(kAppIdentity.identifier), 0},
        {"the UI thread's window", L"Ostavel.UiThread", 0x1244},
        {"the UI thread's window", L"Ostavel.UiThread", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + ", lParam " + std::to_string(c.lparam));
        HWND window = window_of_class(c.class_name);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(PostMessageW(window, WM_APP + 1, 0, c.lparam));
        EXPECT_TRUE(answers());
        EXPECT_TRUE(alive());
    }
}

TEST_F(RunningDock, RefusesARequestAboveTheLimitAndRunsOn) {
    // The dock replies to the first with "unreadable request"; the last is beyond what the
    // system hands the dock's window under Wine, and fails before the dock can look at it.
    struct Case {
        const char* request;
        std::size_t size;
        bool taken;
    };
    const Case cases[] = {
        {"at the limit", kInstanceRequestLimit, true},
        {"one byte above the limit", kInstanceRequestLimit + 1, false},
        {"twice the limit", 2 * kInstanceRequestLimit, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        std::string request(c.size, ' ');
        if (c.taken) {
            auto reply = exchange_with_instance(kAppIdentity.identifier, request, 2s, 5s);
            ASSERT_TRUE(reply.ok()) << reply.error();
            EXPECT_EQ(read_instance_reply(reply.value()), (InstanceReply{false, "unreadable request"}));
        } else {
            EXPECT_FALSE(send_to_instance_window(request, 5s));
        }
        EXPECT_TRUE(alive());
        EXPECT_TRUE(answers());
    }
}

}  // namespace
}  // namespace ostavel
