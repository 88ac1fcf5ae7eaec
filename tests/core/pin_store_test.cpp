// The pin operations against real files in a temporary data folder.

#include "core/pins/pin_store.h"
#include "fake_ports.h"
#include "plain_file_system.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace ostavel {
namespace {

using testing::read_file;
using testing::write_file;

// Runs the pin operations end to end: a test lets them read and write a real pins.json in a
// temporary folder of its own, then checks the returned value, the list read back or the raw text
// of the file. The ports in the fixture stand in for the system: files_ can be told to fail,
// random_ feeds the ids and shortcuts_ answers what a shortcut holds. Tests that need a starting
// list write it first, through store or as raw text, since a missing file counts as an empty list.
class PinStore : public ::testing::Test {
protected:
    std::filesystem::path pins_file() const { return temp_ / "pins.json"; }
    const std::filesystem::path& dir() const { return temp_.path(); }

    // Pairs the file port with the folder, so a failure set on files_ before this call reaches the
    // operation that is given the result.
    DataFolder folder() { return {files_, dir()}; }
    // ASSERT_TRUE returns from this helper only, which has to be void for that. After a failed
    // save the test is marked as failed, but its remaining lines still run.
    void store(const std::vector<Pin>& pins) { ASSERT_TRUE(save_pins(folder(), pins).ok()); }
    // Reads the list from disk at each call, so it shows what was saved, in order and with
    // duplicate ids kept.
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const auto& pin : list_pins(dir())) out.push_back(pin.id);
        return out;
    }
    std::vector<std::filesystem::path> files() const {
        std::vector<std::filesystem::path> out;
        for (const auto& entry : std::filesystem::directory_iterator(dir())) out.push_back(entry.path().filename());
        // A directory iterator gives no fixed order. Sorted, pins.json comes before its copies,
        // because its name is the beginning of theirs.
        std::sort(out.begin(), out.end());
        return out;
    }

    testing::TempFolder temp_;
    testing::PlainFileSystem files_;
    testing::DeviceRandom random_;
    testing::FakeShortcutReader shortcuts_;
};

// The other fields follow from the id: "a" gives label "La" and target "/t/a". Two pins made with
// the same id and args are therefore equal, and tests can compare whole pins.
Pin pin(const char* id, std::optional<std::string> args = std::nullopt) {
    return {id, std::string("L") + id, PinKind::file, std::string("/t/") + id, std::move(args)};
}

TEST_F(PinStore, AddTrimsClassifiesAndAppends) {
    // The text starts and ends with two spaces around a quoted path. Both layers must go before
    // the kind and label are worked out, and the extension must count in capitals too.
    auto first = add_pin(folder(), random_, "  \"C:\\Tools\\Editor.EXE\"  ", windows_shortcuts(), shortcuts_);
    ASSERT_TRUE(first.ok()) << first.error();
    EXPECT_EQ(first.value().target, "C:\\Tools\\Editor.EXE");
    EXPECT_EQ(first.value().label, "Editor");
    EXPECT_EQ(first.value().kind, PinKind::app);
    EXPECT_EQ(first.value().args, std::nullopt);

    // The same target may be pinned twice: nothing merges them, and only the id tells the two
    // apart.
    auto second = add_pin(folder(), random_, "C:\\Tools\\Editor.EXE", windows_shortcuts(), shortcuts_);
    ASSERT_TRUE(second.ok());
    EXPECT_NE(first.value().id, second.value().id);
    EXPECT_EQ(list_pins(dir()), (std::vector<Pin>{first.value(), second.value()}));
}

// A shortcut added by its path is labelled as the apps scan lists it: a desktop entry by its Name,
// a Windows shortcut by its file name; a nameless entry falls back to the file name.
TEST_F(PinStore, AShortcutIsLabelledByTheNameItGivesTheApp) {
    // A missing name and an empty one are separate values here, and both must lead to the file
    // name as label.
    auto naming = [](std::optional<std::string> name, bool hidden) {
        AppShortcut read;
        read.name = std::move(name);
        read.hidden = hidden;
        return read;
    };
    // The .lnk entry carries a name on purpose: its expected label is still "Editor", so the name
    // read from a Windows shortcut must not be used.
    shortcuts_.app_shortcuts = {
        {"/usr/share/applications/display-im6.q16.desktop", naming("ImageMagick (display Q16)", false)},
        {"/home/me/.local/share/applications/hidden.desktop", naming("ImageMagick (display Q16)", true)},
        {"/usr/share/applications/nameless.desktop", naming(std::nullopt, false)},
        {"/usr/share/applications/empty-name.desktop", naming("", false)},
        {"C:/Users/me/Desktop/Editor.lnk", naming("ImageMagick (display Q16)", false)},
    };
    // Each row holds the typed target, the platform's shortcut rules and the expected label. The
    // first target has spaces and quotes around it, so the shortcut has to be looked up by the
    // trimmed path.
    const std::tuple<std::string, const ShortcutTraits*, std::string> cases[] = {
        {" \"/usr/share/applications/display-im6.q16.desktop\" ", &freedesktop_shortcuts(),
         "ImageMagick (display Q16)"},
        {"/home/me/.local/share/applications/hidden.desktop", &freedesktop_shortcuts(), "ImageMagick (display Q16)"},
        {"/usr/share/applications/nameless.desktop", &freedesktop_shortcuts(), "nameless"},
        {"/usr/share/applications/empty-name.desktop", &freedesktop_shortcuts(), "empty-name"},
        {"C:/Users/me/Desktop/Editor.lnk", &windows_shortcuts(), "Editor"},
        // An entry's Name is not asked for where desktop entries are no shortcuts.
        {"/usr/share/applications/display-im6.q16.desktop", &windows_shortcuts(), "display-im6.q16.desktop"},
    };
    for (const auto& [target, traits, label] : cases) {
        auto added = add_pin(folder(), random_, target, *traits, shortcuts_);
        ASSERT_TRUE(added.ok()) << added.error();
        EXPECT_EQ(added.value().label, label) << target;
        // The stored label is checked as well as the returned one. Pins of earlier rows stay in
        // the same file, so the new one is the last.
        EXPECT_EQ(list_pins(dir()).back().label, label) << target;
    }
}

TEST_F(PinStore, EmptyTargetTouchesNothing) {
    // Quotes inside the white space, not only at its ends, leave nothing either.
    for (const char* target : {"", "   ", " \"\"\t\"", "\u00A0\"\"", "\" \" \"", " \" \"\u3000\"\" \"\t"}) {
        auto added = add_pin(folder(), random_, target, windows_shortcuts(), shortcuts_);
        ASSERT_FALSE(added.ok());
        // Trimming white space and then quotes once is not enough to find these. A space, two
        // quotes, a tab and a quote would come down to a lone tab, which has to be refused just
        // like an empty text.
        EXPECT_EQ(added.error(), "Empty path");
    }
    // The refusal comes before any write: saving even an empty list would have left a pins.json
    // behind.
    EXPECT_TRUE(files().empty());
}

TEST_F(PinStore, IdsAreVersion4Uuids) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        auto id = new_pin_id(random_);
        ASSERT_TRUE(id.ok());
        // The third group must start with 4, the version, and the fourth with 8, 9, a or b, whose
        // top two bits are the variant 10.
        EXPECT_TRUE(std::regex_match(id.value(),
                                     std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
            << id.value();
        seen.insert(id.value());
    }
    // A set drops duplicates, so a size of 50 means that the 50 ids all differ.
    EXPECT_EQ(seen.size(), 50u);
}

TEST_F(PinStore, UpdateReplacesTheFirstMatchWhole) {
    // Two pins share the id "a" but differ in args, so the checks below can tell which of them was
    // replaced.
    store({pin("a", "--x"), pin("b"), pin("a")});
    Pin renamed = pin("a");
    renamed.label = "Renamed";
    ASSERT_TRUE(update_pin(folder(), renamed).ok());
    auto pins = list_pins(dir());
    EXPECT_EQ(pins[0], renamed);  // the update carried no args, so they are gone
    // The later pin with the same id keeps its label "La": the update stops at the first match.
    EXPECT_EQ(pins[2], pin("a"));

    Pin with_args = pin("b", "-v");
    ASSERT_TRUE(update_pin(folder(), with_args).ok());
    EXPECT_EQ(list_pins(dir())[1].args, "-v");
}

TEST_F(PinStore, UpdateOfAnUnknownIdLeavesTheFileAlone) {
    // Written without line breaks on purpose. A save would indent the text, so comparing the raw
    // file also catches a rewrite with the same content.
    write_file(pins_file(), R"([{"id":"a","label":"b","kind":"app","target":"c"}])");
    // Ids are compared by exact case, so "A" does not find "a".
    auto updated = update_pin(folder(), pin("A"));
    ASSERT_FALSE(updated.ok());
    EXPECT_EQ(updated.error(), "Pin not found: A");
    EXPECT_EQ(read_file(pins_file()), R"([{"id":"a","label":"b","kind":"app","target":"c"}])");
}

TEST_F(PinStore, RemoveDropsEveryMatchAndAnUnknownIdIsFine) {
    // Removing from a missing file succeeds and still saves, which leaves an empty list on disk.
    ASSERT_TRUE(remove_pin(folder(), "nothing").ok());
    EXPECT_EQ(read_file(pins_file()), "[]");

    store({pin("a"), pin("b"), pin("a"), pin("c")});
    ASSERT_TRUE(remove_pin(folder(), "a").ok());
    EXPECT_EQ(ids(), (std::vector<std::string>{"b", "c"}));
}

TEST_F(PinStore, ReorderRanksByFirstMentionAndKeepsTheRest) {
    struct Case {
        std::vector<std::string> order;
        std::vector<std::string> expected;
    };
    // In the fourth row "x" and "y" match no pin and are skipped, "b" ranks by its first mention
    // and "a" comes next. Then "c" and "d", which were not named, follow in their old order.
    const Case cases[] = {
        {{}, {"a", "b", "c", "d"}},
        {{"d"}, {"d", "a", "b", "c"}},
        {{"c", "a"}, {"c", "a", "b", "d"}},
        {{"x", "b", "y", "b", "a"}, {"b", "a", "c", "d"}},
        {{"d", "c", "b", "a"}, {"d", "c", "b", "a"}},
    };
    for (const auto& c : cases) {
        // The reorder of the row before was saved, so the list is written afresh to start from a,
        // b, c, d again.
        store({pin("a"), pin("b"), pin("c"), pin("d")});
        ASSERT_TRUE(reorder_pins(folder(), c.order).ok());
        EXPECT_EQ(ids(), c.expected);
    }
}

TEST_F(PinStore, ExtraKeysAreDroppedAndArgsKeptOnTheNextSave) {
    write_file(pins_file(), R"([{"id":"a","label":"b","kind":"app","target":"c","args":"-x","pinned":true}])");
    // An empty order moves nothing but still saves, which makes this a plain load and rewrite.
    ASSERT_TRUE(reorder_pins(folder(), {}).ok());
    // The exact text is fixed: two spaces of indentation, the keys in this order and no line break
    // at the end.
    EXPECT_EQ(read_file(pins_file()),
              "[\n  {\n    \"id\": \"a\",\n    \"label\": \"b\",\n    \"kind\": \"app\",\n    \"target\": \"c\",\n"
              "    \"args\": \"-x\"\n  }\n]");
}

TEST_F(PinStore, AnUnreadableFileIsCopiedAsideBeforeItIsReplaced) {
    // With a byte order mark in front and a kind in the wrong case, this text does not load as a
    // list of pins.
    const std::string damaged = "\xEF\xBB\xBF[{\"id\":\"a\",\"label\":\"b\",\"kind\":\"App\",\"target\":\"c\"}]";
    write_file(pins_file(), damaged);
    EXPECT_TRUE(list_pins(dir()).empty());

    auto added = add_pin(folder(), random_, "/x/new.txt", windows_shortcuts(), shortcuts_);
    ASSERT_TRUE(added.ok());
    // Nothing is salvaged from the damaged text: the new list starts empty and holds only the
    // added pin.
    EXPECT_EQ(list_pins(dir()), std::vector<Pin>{added.value()});

    auto names = files();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "pins.json");
    EXPECT_TRUE(std::regex_match(names[1].string(), std::regex(R"(pins\.json\.corrupt-\d{8}T\d{6}Z)"))) << names[1];
    // The copy must match byte for byte, the byte order mark included, so that the user can still
    // recover the old pins by hand.
    EXPECT_EQ(read_file(dir() / names[1]), damaged);

    // Valid now: the next change copies nothing more.
    ASSERT_TRUE(remove_pin(folder(), "none").ok());
    EXPECT_EQ(files().size(), 2u);
}

TEST_F(PinStore, AFailedSaveNamesTheFileAndLeavesItAsItWas) {
    store({pin("a")});
    std::string before = read_file(pins_file());
    // Takes the result of any of the operations, whatever its value type. A change that wrongly
    // succeeds gives the text "succeeded", which then fails the comparison with the expected
    // error.
    auto error_of = [](const auto& result) { return result.ok() ? std::string("succeeded") : result.error(); };
    files_.replace_failure = "No space left on device (os error 28)";
    // The five changes run while this array is being filled, so the failure has to be set before
    // it. None of them gets saved, so each starts from the same stored list.
    const std::pair<const char*, std::string> changes[] = {
        {"add", error_of(add_pin(folder(), random_, "/t/b", windows_shortcuts(), shortcuts_))},
        {"update", error_of(update_pin(folder(), pin("a", "-v")))},
        {"remove", error_of(remove_pin(folder(), "a"))},
        {"reorder", error_of(reorder_pins(folder(), {"a"}))},
        {"save", error_of(save_pins(folder(), {}))},
    };
    for (const auto& [what, error] : changes) {
        EXPECT_EQ(error, "Could not write " + pins_file().string() + ": No space left on device (os error 28)") << what;
    }
    EXPECT_EQ(read_file(pins_file()), before);

    // A damaged file that cannot be copied aside is not replaced, and both names are told.
    files_.replace_failure.reset();
    files_.copy_failure = "Permission denied (os error 13)";
    write_file(pins_file(), "damaged");
    std::string error = error_of(remove_pin(folder(), "a"));
    // The time stamp between the two names changes from run to run, so only the start and the end
    // of the message are compared.
    EXPECT_TRUE(
        error.starts_with("Could not copy " + pins_file().string() + " to " + pins_file().string() + ".corrupt-"))
        << error;
    EXPECT_TRUE(error.ends_with("Z: Permission denied (os error 13)")) << error;
    // The damaged text is still in place: without a copy the only record of the old pins would be
    // lost.
    EXPECT_EQ(read_file(pins_file()), "damaged");
}

TEST_F(PinStore, TwoCopiesAsideInOneSecondBothSurvive) {
    for (int i = 0; i < 2; ++i) {
        // The first round leaves a valid file behind, so it has to be damaged again to force a
        // second copy. The two texts differ by their number.
        write_file(pins_file(), "not json " + std::to_string(i));
        ASSERT_TRUE(remove_pin(folder(), "x").ok());
    }
    // That is pins.json and two copies. Both rounds normally fall within one second and get the
    // same stamp, so the second copy needs another name or it would overwrite the first.
    EXPECT_EQ(files().size(), 3u);
}

}  // namespace
}  // namespace ostavel
