// The open dialog's request and answer, as every host reads and writes them.

#include "shell/picker_request.h"
#include "text/strict_json.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

TEST(PickerRequest, ReadsTheTwoSwitchesAndTakesAnythingElseAsOff) {
    // The parse result is dereferenced without a check, so the literals passed here have to be
    // valid JSON.
    auto read = [](const char* json) { return read_picker_request(*parse_strict_json(json)); };
    auto files = read(R"({"directory":false,"multiple":true})");
    EXPECT_FALSE(files.directory);
    EXPECT_TRUE(files.multiple);
    auto folder = read(R"({"directory":true})");
    EXPECT_TRUE(folder.directory);
    EXPECT_FALSE(folder.multiple);
    // Only a JSON true switches something on; the text "yes" and the number 1 are not converted.
    auto odd = read(R"({"directory":"yes","multiple":1})");
    EXPECT_FALSE(odd.directory);
    EXPECT_FALSE(odd.multiple);
}

TEST(PickerRequest, AnswersNullAStringOrAnArray) {
    PickerRequest one{true, false};
    PickerRequest several{false, true};
    std::vector<std::string> two = {"C:\\a b\\x.txt", "C:\\Gỡ\\\"q\".txt"};
    EXPECT_EQ(picker_answer(std::nullopt, one), "null");
    EXPECT_EQ(picker_answer(std::nullopt, several), "null");
    // An empty list answers null, just as a missing one does.
    EXPECT_EQ(picker_answer(std::vector<std::string>{}, one), "null");
    EXPECT_EQ(picker_answer(std::vector<std::string>{"C:\\Users"}, one), R"("C:\\Users")");
    EXPECT_EQ(picker_answer(two, several), R"(["C:\\a b\\x.txt","C:\\Gỡ\\\"q\".txt"])");
}

}  // namespace
}  // namespace ostavel
