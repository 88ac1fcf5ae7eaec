// The places list: volumes, then the six known folders that exist under a name of their own.

#include "core/places_scan.h"
#include "fake_ports.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

TEST(PlacesScan, VolumesFirstThenTheKnownFoldersInTheirOrder) {
    testing::TempFolder temp;
    testing::FakePlaces places;
    places.drives = {{"C:", "C:\\"}, {"D:", "D:\\"}};
    const std::pair<KnownFolder, const char*> folders[] = {
        {KnownFolder::videos, "Videos"},       {KnownFolder::music, "Music"},
        {KnownFolder::pictures, "Pictures"},   {KnownFolder::documents, "Documents"},
        {KnownFolder::downloads, "Downloads"}, {KnownFolder::desktop, "Sync/Desktop"},
    };
    for (const auto& [folder, path] : folders) {
        std::filesystem::create_directories(temp / path);
        places.folders[folder] = (temp / path).string();
    }
    auto at = [&](const char* path) { return (temp / path).string(); };
    EXPECT_EQ(places_scan(places), (std::vector<ScanEntry>{{"C:", "C:\\"},
                                                           {"D:", "D:\\"},
                                                           {"Desktop", at("Sync/Desktop")},
                                                           {"Downloads", at("Downloads")},
                                                           {"Documents", at("Documents")},
                                                           {"Pictures", at("Pictures")},
                                                           {"Music", at("Music")},
                                                           {"Videos", at("Videos")}}));
}

TEST(PlacesScan, MissingRootOrFileKnownFoldersAreLeftOut) {
    testing::TempFolder temp;
    testing::write_file(temp / "Music", "not a folder");
    std::filesystem::create_directories(temp / "Real Videos");
    if (!testing::make_folder_link(temp / "Real Videos", temp / "Videos"))
        GTEST_SKIP() << "this system makes no folder links";
    testing::FakePlaces places;
    places.folders = {{KnownFolder::desktop, (temp / "deleted").string()},
                      {KnownFolder::documents, "/"},
                      {KnownFolder::music, (temp / "Music").string()},
                      {KnownFolder::videos, (temp / "Videos").string()}};
    EXPECT_EQ(places_scan(places), (std::vector<ScanEntry>{{"Videos", (temp / "Videos").string()}}));
}

}  // namespace
}  // namespace ostavel
