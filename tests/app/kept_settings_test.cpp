// Settings chosen at the title, kept in save/vantle.rc as the settings pages keep a value.
#include "game/app/kept_settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "common/game_rc.h"
#include "tests/support/log_directory.h"

namespace {

// Runs keepSettings on a file that has one of two keys, then passes it an empty list after that
// file has been removed, with the log checked for warnings over both calls.
TEST(KeptSettings, KeepsSeveralInPlaceAppendsTheMissingAndWritesNothingForNone) {
    LogDirectory log;
    const GameDirectory& dir = log.directory();
    dir.write("save/vantle.rc", "# mine\nmusicVolume 50\n# last\n");
    Rc settings;
    EXPECT_EQ(
        keepSettings(settings, {{"musicVolume", "70"}, {"windowScale", "fit"}}, "the options"), "");
    EXPECT_EQ(dir.read("save/vantle.rc"), "# mine\nmusicVolume 70\n# last\nwindowScale fit\n");
    EXPECT_EQ(settings.get("windowScale"), "fit");

    // With the file gone first, an empty call that wrote anything would show as a new file;
    // rewriting an existing one unchanged would go unnoticed.
    ASSERT_EQ(std::remove((dir.path() + "/save/vantle.rc").c_str()), 0);
    EXPECT_EQ(keepSettings(settings, {}, "the options"), "");
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/save/vantle.rc")) << "no file made";
    EXPECT_EQ(log.text().find("[WARN]"), std::string::npos) << log.text();
}

}  // namespace
