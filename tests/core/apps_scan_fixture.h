#pragma once
// Real shortcut folders in a temp folder for the installed-apps scan, the shortcuts' targets
// supplied by a fake reader.

#include "core/discovery/apps_scan.h"
#include "core/pins/target_path.h"
#include "fake_ports.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ostavel {

class AppsScan : public ::testing::Test {
protected:
    // The text of a path inside the temp folder, given with '/' between its parts.
    std::string at(const std::string& relative) const { return path_text(temp_ / relative); }
    // A shortcut file under `root`, pointing to `program` (nothing: it cannot be resolved).
    void shortcut(const std::string& root, const std::string& relative, std::optional<std::string> program) {
        auto path = temp_ / (root + "/" + relative);
        testing::write_file(path, "");
        if (program) shortcuts_.targets[path_text(path)] = *program;
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& entry : apps_scan({places_, shortcuts_, *traits_})) out.push_back(entry.name);
        return out;
    }

    testing::TempFolder temp_;
    testing::FakePlaces places_;
    testing::FakeShortcutReader shortcuts_;
    const ShortcutTraits* traits_ = &windows_shortcuts();
};

using Names = std::vector<std::string>;

}  // namespace ostavel
