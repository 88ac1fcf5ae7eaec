/*
 * Drives a PageLoadGate whose runner just appends the script to a vector, so the order and number
 * of runs can be read back. Scripts submitted before page_loaded() must be held and then run in
 * order; after it they run at once, until page_lost() closes the gate again.
 */
#include "shell/page_load_gate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostavel {
namespace {

TEST(PageLoadGate, ScriptsBeforeTheLoadWaitAndRunInOrderThenLaterOnesRunAtOnce) {
    std::vector<std::string> ran;
    PageLoadGate gate([&](const std::string& script) { ran.push_back(script); });

    gate.submit("reveal()");
    gate.submit("reply(1)");
    EXPECT_TRUE(ran.empty());

    gate.page_loaded();
    EXPECT_EQ(ran, (std::vector<std::string>{"reveal()", "reply(1)"}));

    gate.submit("hide()");
    EXPECT_EQ(ran.back(), "hide()");

    // A later load (a page reloaded after its process failed) runs nothing twice.
    gate.page_loaded();
    // Three is reveal, reply and hide, once each; a gate that kept its queue after running it
    // would give five.
    EXPECT_EQ(ran.size(), 3u);
}

TEST(PageLoadGate, AfterThePageIsLostScriptsWaitForTheNewPage) {
    std::vector<std::string> ran;
    PageLoadGate gate([&](const std::string& script) { ran.push_back(script); });
    gate.page_loaded();

    gate.page_lost();
    gate.submit("pins_changed()");
    EXPECT_TRUE(ran.empty());

    gate.page_loaded();
    EXPECT_EQ(ran, (std::vector<std::string>{"pins_changed()"}));
}

}  // namespace
}  // namespace ostavel
