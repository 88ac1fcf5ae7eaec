// The command surface as the page sees it: names, argument errors, replies.

#include "app/command_router.h"
#include "core/data/settings_store.h"
#include "core/launching/running_processes.h"
#include "core/pins/pin.h"
#include "core/pins/pin_store.h"
#include "fake_ports.h"
#include "plain_file_system.h"
#include "temp_folder.h"
#include "text/json_text.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

using testing::read_file;
using testing::write_file;

class Commands : public ::testing::Test {
protected:
    // Runs one command and hands back its reply. The sink captures the local `reply` by reference,
    // so the command has to answer before route_command returns; a later answer would write to a
    // variable that is gone. A second reply and a missing one are both reported as test failures.
    CommandReply call(std::string_view name, std::string_view args = "{}") {
        std::optional<CommandReply> reply;
        route_command(context_, name, args, [&](CommandReply r) {
            EXPECT_FALSE(reply.has_value()) << "replied twice";
            reply = std::move(r);
        });
        EXPECT_TRUE(reply.has_value()) << name;
        // A missing reply has been reported by now; the empty one lets the test go on instead of
        // throwing.
        return reply.value_or(CommandReply{});
    }
    std::filesystem::path pins_file() const { return temp_ / "pins.json"; }

    // The order of these members matters: `state_` is built from the path of `temp_`, `fake_` from
    // the settings in `state_`, and `context_` from the members above it, so it comes last.
    testing::TempFolder temp_;
    AppState state_{temp_.path()};
    testing::FakeClock clock_;
    testing::FakeOs os_;
    testing::FakeDock fake_{state_.settings};
    testing::InlinePool pool_;
    // Separate from `pool_`, so that a test can make `pool_` refuse its tasks without setting the
    // same refusal here.
    testing::InlinePool data_files_;
    testing::PlainFileSystem files_;
    testing::FakeShortcutGrab shortcut_;
    CommandContext context_{
        state_,
        fake_.dock,
        os_.ports(files_, windows_shortcuts()),
        clock_,
        pool_,
        data_files_,
        shortcut_,
        {}};
};

// Takes JSON already rendered as text, since replies are compared character by character.
CommandReply ok(std::string json) { return {true, std::move(json)}; }
CommandReply fail(std::string text) { return {false, std::move(text)}; }

// Names match exactly: a different case or a missing letter is enough to be refused. An empty name
// goes through the same path, which leaves the message ending in a space.
TEST_F(Commands, UnknownNamesAreRefusedAsThePageBridgeRefusesThem) {
    EXPECT_EQ(call("Pins_list"), fail("Unknown command: Pins_list"));
    EXPECT_EQ(call("pins_lis"), fail("Unknown command: pins_lis"));
    EXPECT_EQ(call(""), fail("Unknown command: "));
}

// The command line's help is made from the table: each command's argument is the one its body
// reads, and its example is one that the body takes.
TEST_F(Commands, EachCommandsUsageNamesTheArgumentItsBodyReads) {
    auto usages = command_usages();
    // A command added to or taken from the table has to change this number too.
    ASSERT_EQ(usages.size(), 14u);
    for (const auto& usage : usages) {
        CommandReply without = call(usage.name, "{}");
        // A command listed without an argument must not complain about an empty object. It may
        // still fail for another reason, so the start of the payload is what counts.
        if (!usage.argument) {
            EXPECT_FALSE(without.payload.starts_with("invalid args")) << usage.name << ": " << without.payload;
            continue;
        }
        std::string key(usage.argument->key);
        // Ties the table to the body: the key in the message comes from the body's own reading of
        // its arguments, so a table entry with another key fails here.
        EXPECT_EQ(without, fail("invalid args `" + key + "` for command `" + std::string(usage.name) +
                                "`: missing required key " + key));
        // The example goes in as raw JSON, so an example for a string argument must carry its own
        // quotes.
        CommandReply example = call(usage.name, "{\"" + key + "\":" + std::string(usage.argument->example) + "}");
        EXPECT_FALSE(example.payload.starts_with("invalid args")) << usage.name << ": " << example.payload;
    }
}

TEST_F(Commands, ArgumentErrorsNameTheCommandAndKeyAndTouchNothing) {
    // Content that is no pin list shows whether a refused command rewrote the file.
    write_file(pins_file(), "not a pin list");
    // A repeated key is an error even when both values would do, and `null` does not count as a
    // missing key. Arguments that are not an object get a message without a key, as there is none
    // to look up. Inside `pin` and `settings` the same strictness holds: "App" and "Dark" fail on
    // their capital letter.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"pins_add", "{}", "invalid args `target` for command `pins_add`: missing required key target"},
        {"pins_add", R"({"target":5})", "invalid args `target` for command `pins_add`: expected a string"},
        {"pins_add", R"({"target":null})", "invalid args `target` for command `pins_add`: expected a string"},
        {"pins_add", R"({"target":"a","target":"b"})", "invalid args `target` for command `pins_add`: repeated key"},
        {"pins_add", "[]", "invalid args for command `pins_add`: expected a JSON object"},
        {"pins_add", "{", "invalid args for command `pins_add`: expected a JSON object"},
        {"pins_update", R"({"pin":{"id":"a","label":"b","kind":"App","target":"c"}})",
         "invalid args `pin` for command `pins_update`: expected a pin object"},
        {"pins_update", R"({"pin":{"id":"a","label":"b","kind":"app","target":"c","target":"d"}})",
         "invalid args `pin` for command `pins_update`: repeated key"},
        {"pins_remove", R"({"ids":["a"]})", "invalid args `id` for command `pins_remove`: missing required key id"},
        {"pins_reorder", R"({"ids":["a",1]})",
         "invalid args `ids` for command `pins_reorder`: expected an array of strings"},
        {"pins_reorder", R"({"ids":"a"})",
         "invalid args `ids` for command `pins_reorder`: expected an array of strings"},
        {"pin_launch", R"({"id":1})", "invalid args `id` for command `pin_launch`: expected a string"},
        {"settings_set", "{}", "invalid args `settings` for command `settings_set`: missing required key settings"},
        {"settings_set", R"({"settings":{"edge":"bottom"}})",
         R"(invalid args `settings` for command `settings_set`: edge must be "top", "left" or "right")"},
        {"settings_set", R"({"settings":{"edge":"left","theme":"Dark"}})",
         R"(invalid args `settings` for command `settings_set`: theme must be "system", "dark" or "light")"},
        {"settings_set", R"({"settings":{"uiScale":"1.2"}})",
         "invalid args `settings` for command `settings_set`: uiScale must be a number"},
        {"settings_set", R"({"settings":{"revealDelayMs":-5}})",
         "invalid args `settings` for command `settings_set`: revealDelayMs must be a whole number, 0 or more"},
        {"settings_set", R"({"settings":{"hideDelayMs":1.5}})",
         "invalid args `settings` for command `settings_set`: hideDelayMs must be a whole number, 0 or more"},
        {"settings_set", R"({"settings":{"autostart":null}})",
         "invalid args `settings` for command `settings_set`: autostart must be true or false"},
        {"settings_set", R"({"settings":{"locale":1}})",
         "invalid args `settings` for command `settings_set`: locale must be a string"},
        {"settings_set", R"({"settings":"edge=left"})",
         "invalid args `settings` for command `settings_set`: expected a settings object"},
        {"dock_set_expanded", R"({"expanded":"true"})",
         "invalid args `expanded` for command `dock_set_expanded`: expected a boolean"},
        {"dock_set_panel", "{}", "invalid args `open` for command `dock_set_panel`: missing required key open"},
        {"open_external", R"({"url":[]})", "invalid args `url` for command `open_external`: expected a string"},
    };
    for (const auto& [name, args, error] : cases) EXPECT_EQ(call(name, args), fail(error)) << name << " " << args;
    EXPECT_EQ(read_file(pins_file()), "not a pin list");
    // The pins file written above is the one entry, so the refused settings_set calls left no
    // settings file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp_.path()), {}), 1);
    // One of the refused calls had a valid edge before its bad theme; the edge must not have been
    // taken over on its own.
    EXPECT_EQ(state_.settings.get(), Settings{});
}

TEST_F(Commands, PinCommandsAnswerInWireForm) {
    EXPECT_EQ(call("pins_list"), ok("[]"));
    // Listing reads a missing file as no pins and does not create it.
    EXPECT_FALSE(std::filesystem::exists(pins_file()));

    // The spaces and the quotes around the path are stripped, as when a path is pasted in quotes,
    // and the unknown key is ignored.
    CommandReply added = call("pins_add", R"({"target":" \"/srv/q3.xlsx\" ","ignored":1})");
    ASSERT_TRUE(added.ok) << added.payload;
    // The id is made by the command, so the test can't spell out the reply. It reads the pin back
    // and renders it again, which must give the same text.
    auto pin = pin_from_json(*parse_strict_json(added.payload));
    ASSERT_TRUE(pin.has_value());
    EXPECT_EQ(added.payload, render_pin(*pin, JsonStyle::compact));
    // The label comes from the last part of the path.
    EXPECT_EQ(pin->label, "q3.xlsx");
    EXPECT_EQ(call("pins_list"), ok("[" + added.payload + "]"));

    std::string update =
        R"({"pin":{"id":")" + pin->id + R"(","label":"Q3","kind":"file","target":"/srv/q3.xlsx","args":"-r"}})";
    EXPECT_EQ(call("pins_update", update), ok("null"));
    EXPECT_EQ(call("pins_list"),
              ok(R"([{"id":")" + pin->id + R"(","label":"Q3","kind":"file","target":"/srv/q3.xlsx","args":"-r"}])"));
    // Updating needs a pin with that id; it does not add one.
    EXPECT_EQ(call("pins_update", R"({"pin":{"id":"nope","label":"","kind":"app","target":""}})"),
              fail("Pin not found: nope"));
    // An empty order is accepted even though a pin exists.
    EXPECT_EQ(call("pins_reorder", R"({"ids":[]})"), ok("null"));
    EXPECT_EQ(call("pins_remove", R"({"id":")" + pin->id + R"(","ids":["x"]})"), ok("null"));
    EXPECT_EQ(call("pins_list"), ok("[]"));
    // The argument is a valid string, so the error comes from adding the pin and lacks the
    // "invalid args" prefix.
    EXPECT_EQ(call("pins_add", R"({"target":"  "})"), fail("Empty path"));
}

TEST_F(Commands, SettingsRoundTripWithDefaultsForMissingKeys) {
    EXPECT_EQ(
        call("settings_get"),
        ok(R"({"edge":"top","theme":"system","uiScale":1.0,"revealDelayMs":350,"hideDelayMs":900,"autostart":false,"locale":"en",)"
           R"("revealOverFullScreen":true,"revealShortcut":""})"));
    // This call sets an edge, a scale and a locale that the next call leaves out.
    EXPECT_EQ(call("settings_set", R"({"settings":{"edge":"left","uiScale":1.5,"locale":"de"}})"), ok("null"));
    EXPECT_EQ(call("settings_set", R"({"settings":{"theme":"dark"}})"), ok("null"));
    // settings_set starts from the defaults, not from the settings in effect: the edge is back to
    // "top" and the scale to 1.0, though the call before had set "left" and 1.5. A caller that
    // wants to change one key has to send the others along.
    EXPECT_EQ(
        call("settings_get"),
        ok(R"({"edge":"top","theme":"dark","uiScale":1.0,"revealDelayMs":350,"hideDelayMs":900,"autostart":false,"locale":"en",)"
           R"("revealOverFullScreen":true,"revealShortcut":""})"));
    // The file holds the same keys in the same order as the reply, but indented by two spaces and
    // without a line break at the end.
    EXPECT_EQ(read_file(temp_ / "settings.json"),
              "{\n  \"edge\": \"top\",\n  \"theme\": \"dark\",\n  \"uiScale\": 1.0,\n  \"revealDelayMs\": 350,\n"
              "  \"hideDelayMs\": 900,\n  \"autostart\": false,\n  \"locale\": \"en\",\n"
              "  \"revealOverFullScreen\": true,\n  \"revealShortcut\": \"\"\n}");
}

TEST_F(Commands, PinLaunchAnswersTheOutcomeAndFailsOnlyWhenItsTaskBreaksDown) {
    // Saved directly instead of through pins_add, so that the test chooses the ids.
    ASSERT_TRUE(
        save_pins(context_.data_folder(), {{"app", "App", PinKind::app, R"(C:\Tools\app.exe)", std::nullopt}}).ok());
    // A pin that can't be found is an outcome of the launch, so the reply is ok and carries the
    // error inside its JSON.
    EXPECT_EQ(call("pin_launch", R"({"id":"nope"})"), ok(R"({"action":"launched","error":"Pin not found: nope"})"));
    EXPECT_EQ(call("pin_launch", R"({"id":"app"})"), ok(R"({"action":"launched"})"));
    // The clock has not moved since the launch before, so this one counts as a repeated click.
    EXPECT_EQ(call("pin_launch", R"({"id":"app"})"), ok(R"({"action":"focused","error":"debounced"})"));

    // Moves past the time in which a repeated launch is debounced, so that the next call gets as
    // far as the processes.
    clock_.advance(std::chrono::seconds(1));
    os_.processes.failure = "process snapshot broke";
    EXPECT_EQ(call("pin_launch", R"({"id":"app"})"), fail("launch task failed: process snapshot broke"));
    // The process failure is still set, yet the reply names the pool's reason: a refused task does
    // not run at all.
    pool_.refusal = "no thread";
    EXPECT_EQ(call("pin_launch", R"({"id":"app"})"), fail("launch task failed: no thread"));
}

TEST_F(Commands, PinsRunningNamesTheRunningAppPinsAndFailsOnlyWhenItsTaskBreaksDown) {
    EXPECT_EQ(call("pins_running"), ok("[]"));  // no pins file yet
    // One pin whose program runs, one whose program doesn't, and one that reaches its program
    // through a shortcut.
    ASSERT_TRUE(save_pins(context_.data_folder(),
                          {{"app", "App", PinKind::app, R"(C:\Tools\app.exe)", std::nullopt},
                           {"idle", "Idle", PinKind::app, R"(C:\Tools\idle.exe)", std::nullopt},
                           {"mail", "Mail", PinKind::app, R"(C:\Start\Mail.lnk)", std::nullopt}})
                    .ok());
    os_.shortcuts.targets[R"(C:\Start\Mail.lnk)"] = R"(C:\Mail\mail.exe)";
    os_.processes.processes = {{10, R"(C:\Mail\mail.exe)"}, {20, R"(C:\Tools\app.exe)"}};
    // The ids follow the order of the pins, not of the processes: the mail program is listed first
    // but its pin comes second. It is found because its shortcut resolves to the path of process
    // 10.
    EXPECT_EQ(call("pins_running"), ok(R"(["app","mail"])"));
    // One snapshot serves the three pins, and the earlier call without pins took none.
    EXPECT_EQ(os_.processes.snapshots, 1);

    os_.processes.failure = "process snapshot broke";
    EXPECT_EQ(call("pins_running"), fail("pins_running task failed: process snapshot broke"));
    // As with pin_launch, the refusal wins over the process failure that is still set.
    pool_.refusal = "no thread";
    EXPECT_EQ(call("pins_running"), fail("pins_running task failed: no thread"));
}

// Asked every few seconds while the dock shows: the pins and their shortcuts are read again only
// when the pins may have changed, by a pin command or by another program writing the file.
TEST_F(Commands, PinsRunningReadsThePinsAgainOnlyAfterTheyChanged) {
    // The shortcut pin shows whether targets are resolved again, the plain one whether processes
    // are.
    ASSERT_TRUE(save_pins(context_.data_folder(),
                          {{"mail", "Mail", PinKind::app, R"(C:\Start\Mail.lnk)", std::nullopt},
                           {"app", "App", PinKind::app, R"(C:\Tools\app.exe)", std::nullopt}})
                    .ok());
    os_.shortcuts.targets[R"(C:\Start\Mail.lnk)"] = R"(C:\Mail\mail.exe)";
    os_.processes.processes = {{10, R"(C:\Mail\mail.exe)"}};
    EXPECT_EQ(call("pins_running"), ok(R"(["mail"])"));

    // The shortcut now points elsewhere, but it is not read again; the processes are.
    os_.shortcuts.targets[R"(C:\Start\Mail.lnk)"] = R"(C:\Other\other.exe)";
    os_.processes.processes.push_back({20, R"(C:\Tools\app.exe)"});
    // "mail" still counts as running through the target resolved in the first call, while "app"
    // appears because its process is new.
    EXPECT_EQ(call("pins_running"), ok(R"(["mail","app"])"));
    // Two calls, two snapshots: processes are not kept between calls.
    EXPECT_EQ(os_.processes.snapshots, 2);

    // A pin command changes the pins: they and the shortcuts are read again.
    EXPECT_EQ(call("pins_update", R"({"pin":{"id":"app","label":"Tool","kind":"app","target":"C:/Tools/app.exe"}})"),
              ok("null"));
    // The shortcut now resolves to other.exe, which isn't running yet, so "mail" drops out. "app"
    // stays although its new target is written with forward slashes and the process path with
    // backslashes.
    EXPECT_EQ(call("pins_running"), ok(R"(["app"])"));
    os_.processes.processes.push_back({30, R"(C:\Other\other.exe)"});
    // Adding a pin must also drop what was kept, or the new pin would be missing from the next
    // answer.
    EXPECT_TRUE(call("pins_add", R"({"target":"C:/Other/other.exe"})").ok);
    // Read from the store because the new pin's id is generated; a new pin goes to the end of the
    // list.
    auto listed = list_pins(temp_.path());
    ASSERT_EQ(listed.size(), 3u);
    // other.exe now runs, so it matches both the shortcut of "mail" and the pin just added.
    EXPECT_EQ(call("pins_running"), ok(render_pin_ids({"mail", "app", listed.back().id})));

    // Another program (ostavel-cmd --direct, an editor) writes the file.
    ASSERT_TRUE(save_pins(context_.data_folder(), {{"mail", "Mail", PinKind::app, R"(C:\Mail\mail.exe)", std::nullopt}})
                    .ok());
    // No command told the router of this save, so the change has to be noticed from the file
    // itself. The pin now names mail.exe directly, which is still process 10.
    EXPECT_EQ(call("pins_running"), ok(R"(["mail"])"));
}

TEST_F(Commands, AppsScanRunsOnThePoolAndFailsOnlyWhenItsTaskBreaksDown) {
    EXPECT_EQ(call("apps_scan"), ok("[]"));
    // An error during the scan becomes a failed reply that starts with the command's name, instead
    // of an empty list.
    os_.places.failure = "walk broke";
    EXPECT_EQ(call("apps_scan"), fail("apps_scan task failed: walk broke"));
    // Cleared so that the next failure can come from the pool alone.
    os_.places.failure.reset();
    pool_.refusal = "no thread";
    EXPECT_EQ(call("apps_scan"), fail("apps_scan task failed: no thread"));
}

TEST_F(Commands, PlacesScanListsVolumesThenKnownFolders) {
    os_.places.drives = {{"C:", "C:\\"}};
    // A real folder stands in for the music folder; its shown name is the last part of its path,
    // not a fixed word.
    os_.places.folders[KnownFolder::music] = path_text(temp_.path());
    // The paths are quoted by json_quote because the temporary folder's path may hold characters
    // that JSON must escape, such as backslashes.
    EXPECT_EQ(call("places_scan"),
              ok(R"([{"name":"C:","target":"C:\\"},{"name":)" + json_quote(path_text(temp_.path().filename())) +
                 R"(,"target":)" + json_quote(path_text(temp_.path())) + "}]"));
}

TEST_F(Commands, DockCommandsMoveTheWindowAndAnswerNull) {
    EXPECT_EQ(call("dock_set_expanded", R"({"expanded":true})"), ok("null"));
    EXPECT_TRUE(fake_.dock.expanded());
    EXPECT_EQ(call("dock_set_panel", R"({"open":true})"), ok("null"));
    // With the default top edge, the open panel spans the full 1920 and reaches down 560.
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{0, 0, 1920, 560}));
    EXPECT_EQ(call("dock_set_expanded", R"({"expanded":false})"), ok("null"));
    // Collapsing the dock closes its panel as well, and the window is hidden once.
    EXPECT_FALSE(fake_.dock.panel_open());
    EXPECT_EQ(fake_.window.hides, 1);

    // With no window the command still answers null, but the panel must not be recorded as open.
    fake_.desktop.window = nullptr;
    EXPECT_EQ(call("dock_set_panel", R"({"open":true})"), ok("null"));
    EXPECT_FALSE(fake_.dock.panel_open());
}

TEST_F(Commands, SettingsSetCarriesAutostartToTheRegistrationAndRelaysTheDock) {
    // The dock has to be showing, so that the change of edge has a window to place again.
    EXPECT_EQ(call("dock_set_expanded", R"({"expanded":true})"), ok("null"));
    EXPECT_EQ(call("settings_set", R"({"settings":{"edge":"left","autostart":true}})"), ok("null"));
    // The registration is asked for its state first and enabled after that, with no further calls.
    EXPECT_EQ(os_.autostart.calls, (std::vector<std::string>{"is_enabled", "enable"}));
    // On the left edge the dock runs down the full height of 1080 and is 200 wide.
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{0, 0, 200, 1080}));
}

TEST_F(Commands, SettingsSetTakesANewShortcutBeforeSavingOrRefusesItWithTheReason) {
    // Marks Ctrl+Alt+T as held by another program, so that grabbing it fails.
    shortcut_.taken = {{kCtrlKey | kAltKey, "T"}};
    EXPECT_EQ(call("settings_set", R"({"settings":{"revealShortcut":"Super+Alt+D"}})"), ok("null"));
    EXPECT_EQ(shortcut_.held, (KeyCombination{kSuperKey | kAltKey, "D"}));

    // Refused: nothing saved, the held one stays.
    EXPECT_EQ(call("settings_set", R"({"settings":{"revealShortcut":"Ctrl+Alt+T","edge":"left"}})"),
              fail("Ctrl+Alt+T: taken by another program"));
    // Shift alone is not enough of a modifier; this is refused for its form, not because another
    // program has it.
    auto refused = call("settings_set", R"({"settings":{"revealShortcut":"Shift+D"}})");
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.payload.find("needs Ctrl, Alt or Super"), std::string::npos) << refused.payload;
    EXPECT_EQ(state_.settings.get().revealShortcut, "Super+Alt+D");
    // The refused call also asked for the left edge: one bad shortcut keeps the whole change from
    // being applied.
    EXPECT_EQ(state_.settings.get().edge, DockEdge::top);
    // A failed grab must not cost the user the shortcut that worked before.
    EXPECT_EQ(shortcut_.held, (KeyCombination{kSuperKey | kAltKey, "D"}));

    // Other changes leave the grab alone; an empty shortcut releases it.
    int asked = shortcut_.asked;
    // The shortcut is sent again because a key left out falls back to its default, which is empty
    // and would release the grab.
    EXPECT_EQ(call("settings_set", R"({"settings":{"revealShortcut":"Super+Alt+D","theme":"dark"}})"), ok("null"));
    // The same shortcut as before is not asked for again.
    EXPECT_EQ(shortcut_.asked, asked);
    EXPECT_EQ(call("settings_set", R"({"settings":{"revealShortcut":""}})"), ok("null"));
    EXPECT_EQ(shortcut_.held, std::nullopt);
    // Releasing the shortcut is saved too, so the file no longer names the old one.
    EXPECT_NE(read_file(temp_ / "settings.json").find(R"("revealShortcut": "")"), std::string::npos);
}

TEST_F(Commands, OpenExternalRefusesAnythingButWebAddresses) {
    // The spaces around the address are accepted here and stripped before the shell gets it.
    EXPECT_EQ(call("open_external", R"({"url":" https://ostavel.example/donate "})"), ok("null"));
    EXPECT_EQ(os_.starter.starts.at(0).target, "https://ostavel.example/donate");
    // The scheme decides: a file address is refused with its text in the message.
    EXPECT_EQ(call("open_external", R"({"url":"file:///etc/passwd"})"),
              fail("Refused non-web URL: file:///etc/passwd"));
    // An http address passes the check and reaches the shell, whose error comes back unchanged as
    // the reply.
    os_.starter.shell_error = "No application is associated (os error 1155)";
    EXPECT_EQ(call("open_external", R"({"url":"http://x.example"})"),
              fail("No application is associated (os error 1155)"));
}

}  // namespace
}  // namespace ostavel
