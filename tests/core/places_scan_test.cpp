// The places list: volumes, then the six known folders that exist under a name of their own.

#include "core/discovery/places_scan.h"
#include "fake_ports.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

// Gives places_scan made-up drives and known folders and compares the whole list it returns, order
// included. The folders are really created on disk, because the scan leaves out a path that is
// missing or is no folder. An entry is labelled by the last part of its path, not by the kind of
// folder it is.
TEST(PlacesScan, VolumesFirstThenTheKnownFoldersInTheirOrder) {
    testing::TempFolder temp;
    testing::FakePlaces places;
    places.drives = {{"C:", "C:\\"}, {"D:", "D:\\"}};
    // The rows run backwards from the expected order, so the result cannot simply repeat the order
    // they were entered in. "Sync/Desktop" shows that only the last part becomes the label.
    const std::pair<KnownFolder, const char*> folders[] = {
        {KnownFolder::videos, "Videos"},       {KnownFolder::music, "Music"},
        {KnownFolder::pictures, "Pictures"},   {KnownFolder::documents, "Documents"},
        {KnownFolder::downloads, "Downloads"}, {KnownFolder::desktop, "Sync/Desktop"},
    };
    for (const auto& [folder, path] : folders) {
        std::filesystem::create_directories(temp / path);
        places.folders[folder] = path_text(temp / path);
    }
    auto at = [&](const char* path) { return path_text(temp / path); };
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
    std::filesystem::create_directories(temp / "Films");
    // A link to a folder counts as a folder of the link's name; Wine makes no links, so there the
    // folder itself.
    ScanEntry videos{"Films", path_text(temp / "Films")};
    // The expected entry changes only if the link could be made. Otherwise the videos folder is
    // "Films" itself and is listed under that name.
    if (testing::make_folder_link(temp / "Films", temp / "Videos")) videos = {"Videos", path_text(temp / "Videos")};
    testing::FakePlaces places;
    // The first three each fail in one way: the path does not exist, the root has no name to show,
    // and "Music" is a file. Only the videos folder is left to be listed.
    places.folders = {{KnownFolder::desktop, path_text(temp / "deleted")},
                      {KnownFolder::documents, "/"},
                      {KnownFolder::music, path_text(temp / "Music")},
                      {KnownFolder::videos, videos.target}};
    EXPECT_EQ(places_scan(places), std::vector<ScanEntry>{videos});
}

}  // namespace
}  // namespace ostavel
